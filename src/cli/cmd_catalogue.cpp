// `catalogue KIND [--json] [--filter TEXT]`: an installer catalogue's rows as the installer's
// list shows them, numbered as `install` takes them. The loader kinds (fabric, quilt) list the
// loader builds of the game version named by --game.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/catalogue_keys.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/messages.h"
#include "cli/named_catalogue.h"
#include "installer/catalogue.h"
#include "installer/install_actions.h"
#include "support/ascii.h"
#include "support/visible_text.h"

namespace orv::cli {
namespace {

using installer::目录种类;

// True when one column contains the filter text. Case is folded for ASCII letters only, and an
// empty filter keeps every row.
bool 含有(const std::vector<std::string>& columns, const std::string& filter) {
    if (filter.empty()) return true;
    std::string needle = ascii_lower(filter);
    for (const std::string& c : columns)
        if (ascii_lower(c).find(needle) != std::string::npos) return true;
    return false;
}

// Columns padded to their widest text (East Asian characters count two), two blanks apart.
void 打印表格(std::vector<std::vector<std::string>> rows) {
    // Catalogue fields come from the network: their controls are shown, not obeyed.
    for (auto& row : rows)
        for (std::string& c : row) c = 可见文本(c);
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], 显示宽度(row[i]));
    }
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) line += std::string(widths[i] - 显示宽度(row[i]) + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::printf("%s\n", line.c_str());
    }
}

void 打印JSON(const nlohmann::ordered_json& doc) {
    // With the replace handler, a badly encoded catalogue text prints with substitute characters;
    // the default handler would throw.
    std::string text = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
}

int 目录命令(const 命令环境& env) {
    int status = 成功;
    auto named = 取命令目录(env, "catalogue", status);
    if (!named) return status;
    const 目录种类 kind = named->种类;
    const installer::目录结果& r = named->结果;
    std::string filter = env.取值("--filter");
    const auto columns = installer::目录列(kind);
    if (env.有("--json")) {
        nlohmann::ordered_json doc = {{"catalogue", installer::目录名称(kind)},
                                      {"columns", nlohmann::ordered_json::array()},
                                      {"rows", nlohmann::ordered_json::array()},
                                      {"complete", !r.列表失败}};
        if (installer::按游戏版本(kind)) doc["game"] = named->游戏版本;
        for (const auto& c : columns) doc["columns"].push_back(c.标题);
        for (size_t k = 1; k <= r.表.行数(); ++k) {
            auto shown = r.表.列文本(k);
            if (!含有(shown, filter)) continue;
            nlohmann::ordered_json row = {{"row", k},
                                          {"name", installer::安装名称(kind, *r.表.行(k))},
                                          {"columns", shown},
                                          {"fields", r.表.行(k)->字段}};
            row.update(行键值(kind, *r.表.行(k)));
            doc["rows"].push_back(std::move(row));
        }
        打印JSON(doc);
    } else {
        std::vector<std::vector<std::string>> rows(1, {"#"});
        for (const auto& c : columns) rows[0].push_back(c.标题);
        for (size_t k = 1; k <= r.表.行数(); ++k) {
            auto shown = r.表.列文本(k);
            if (!含有(shown, filter)) continue;
            shown.insert(shown.begin(), std::to_string(k));
            rows.push_back(std::move(shown));
        }
        打印表格(std::move(rows));
    }
    if (r.列表失败) return 报告失败(installer::列表失败文本);
    return 成功;
}

命令注册 注册{{
    .名称 = "catalogue",
    .参数 = "目录",
    .最少参数 = 1,
    .最多参数 = 1,
    .概要 = "列出可以安装的版本（原版、Forge、OptiFine、LiteLoader、新版 "
            "Forge、NeoForge、Fabric、Quilt）",
    .说明 = "目录是 vanilla（原版）、forge、optifine、liteloader、forge-modern（1.13 起的\n"
            "Forge）、neoforge、fabric 或 quilt；后四个按 --game 所给的游戏版本列出（fabric\n"
            "和 quilt 列出加载器版本，取自其元数据服务）。\n"
            "从镜像获取版本目录，按安装窗口列表的列打印每一行，行号即 install 所用的行号。\n"
            "目录中有字段不全的条目时，打印其前面的行，报告“获取列表失败”，退出状态为 1。",
    .选项表 =
        {{"", "--json",
          "打印一个 JSON 文档: {\"catalogue\", \"columns\", \"rows\": [{\"row\", \"name\", "
          "\"columns\", \"fields\", 该目录的英文键…}], \"complete\"}，按游戏版本列出的目录另有 "
          "\"game\"（各目录的键见 man orvlauncher-cli）"},
         {"", "--filter", "只列出某一列含有该文本的行（不区分英文大小写）", "文本"},
         {"", "--game", "forge-modern、neoforge、fabric、quilt: 列出这个游戏版本的构建或加载器",
          "游戏版本"}},
    .执行 = 目录命令,
}};

}  // namespace
}  // namespace orv::cli
