/*
 * Prints the help for the whole program or for one command, and measures text in terminal columns
 * so that the lists line up. Both printers turn the registered command data into rows of two
 * strings, and one routine pads the left column. It pads by display width and not by bytes, since
 * a common Chinese character takes three bytes but two columns.
 */
#include "cli/help.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/messages.h"

namespace orv::cli {
namespace {

using 行表 = std::vector<std::pair<std::string, std::string>>;

// The ranges hold characters drawn two columns wide, such as CJK, Hangul and full-width forms;
// narrow ones like é fall outside and count one.
bool 宽字符(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// Two columns: the left one padded to its widest entry plus two blanks.
void 打印两列(std::FILE* out, const 行表& rows) {
    size_t width = 0;
    for (const auto& [left, right] : rows) width = std::max(width, 显示宽度(left));
    for (const auto& [left, right] : rows) {
        // width is the maximum over the same rows, so the subtraction cannot wrap below zero. In
        // the global options "-V, --version" is widest with 13 columns; "--dir 文件夹" takes 6 + 6 =
        // 12 and gets 3 blanks.
        std::string pad(width - 显示宽度(left) + 2, ' ');
        std::fprintf(out, "  %s%s%s\n", left.c_str(), pad.c_str(), right.c_str());
    }
}

std::string 选项名(const 选项说明& o) {
    std::string name = o.短名.empty() ? o.长名 : o.短名 + ", " + o.长名;
    return o.值名.empty() ? name : name + " " + o.值名;
}

void 打印命令表(std::FILE* out) {
    // A copy is sorted, so the shared table keeps its order. That order follows the start-up of
    // static objects in separate source files, which the language does not fix.
    auto table = 命令表();
    std::sort(table.begin(), table.end(), [](auto& a, auto& b) { return a.名称 < b.名称; });
    行表 rows;
    for (const auto& c : table)
        rows.emplace_back(c.参数.empty() ? c.名称 : c.名称 + " " + c.参数, c.概要);
    rows.emplace_back("help [命令]", "显示本帮助，或某个命令的说明和选项");
    打印两列(out, rows);
}

}  // namespace

size_t 显示宽度(std::string_view text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the sequence length, cut down below if the text ends early. 你 is E4
        // BD A0: length 3, the mask 0x3F >> 2 keeps 4 from E4, and the two following bytes add six
        // bits each, giving U+4F60, which is wide and adds 2.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        length = std::min(length, text.size() - i);
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += 宽字符(c) ? 2 : 1;
        i += length;
    }
    return width;
}

std::string 来源说明(platform::run_folder_source 来源) {
    switch (来源) {
        case platform::run_folder_source::option:
            return "来自 --dir";
        case platform::run_folder_source::environment:
            return "来自环境变量 ORVLAUNCHER_DIR";
        case platform::run_folder_source::program_folder:
            return "程序所在的文件夹";
        case platform::run_folder_source::data_home:
            return "用户数据目录";
    }
    return {};
}

void 打印总帮助(std::FILE* out, const platform::run_folder_choice& 运行目录) {
    std::fprintf(out, "用法: %s [--dir 文件夹] 命令 [参数…]\n\n命令:\n", 程序名.data());
    打印命令表(out);
    std::fprintf(out, "\n全局选项:\n");
    打印两列(out, {{"--dir 文件夹",
                    "以该文件夹为运行目录（优先于环境变量 ORVLAUNCHER_DIR；也可写在命令之后）"},
                   {"-h, --help", "显示本帮助"},
                   {"-V, --version", "显示版本号"}});
    std::fprintf(
        out,
        "\n运行目录（设置、游戏文件和日志所在的文件夹）:\n"
        "  依次取 --dir、环境变量 ORVLAUNCHER_DIR；否则是程序所在的文件夹（其中已有\n"
        "  vrnconfig.ini，或可写且不是 bin 文件夹时）；否则是\n"
        "  $XDG_DATA_HOME/orvlauncher（默认 ~/.local/share/orvlauncher），首次使用时建立。\n"
        "  正在使用: %s（%s）\n",
        运行目录.path.c_str(), 来源说明(运行目录.source).c_str());
    std::fprintf(out, "\n退出状态:\n");
    打印两列(out, {{"0", "成功"},
                   {"1", "失败：版本未安装、运行目录不存在、下载失败、游戏没有启动等"},
                   {"2", "用法错误：未知的命令或选项、缺少或多余的参数"},
                   {"3", "launch：游戏以非零状态结束或崩溃"},
                   {"130", "被 Ctrl-C 中断"}});
    std::fprintf(out, "\n用 %s help 命令 查看该命令的说明和选项。\n", 程序名.data());
}

void 打印命令帮助(std::FILE* out, const 命令& c) {
    std::fprintf(out, "用法: %s [--dir 文件夹] %s%s%s [选项]\n\n", 程序名.data(), c.名称.c_str(),
                 c.参数.empty() ? "" : " ", c.参数.c_str());
    std::fprintf(out, "%s\n\n选项:\n", c.说明.c_str());
    行表 rows;
    for (const auto& o : c.选项表) rows.emplace_back(选项名(o), o.说明);
    rows.emplace_back("--dir 文件夹", "以该文件夹为运行目录（同全局选项 --dir）");
    rows.emplace_back("-h, --help", "显示本帮助");
    打印两列(out, rows);
}

}  // namespace orv::cli
