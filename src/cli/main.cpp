// orvlauncher-cli: the launcher's core on the terminal, for players, scripts and servers.
// Parsing and usage errors end here, before the run folder is touched.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/help.h"
#include "cli/messages.h"
#include "cli/nearest_name.h"
#include "orv_version.h"
#include "platform/files.h"
#include "startup/shared_state.h"

namespace orv::cli {

// The table is a local static, built on the first call. The 命令注册 objects in other files run during
// static initialisation, in an order not fixed between files, so a plain global vector might not
// exist yet when the first one registers.
std::vector<命令>& 命令表() {
    static std::vector<命令> table;
    return table;
}

// Takes the long name only: the parser stores that even when the short form was typed.
bool 命令环境::有(std::string_view 长名) const {
    return std::find(开关.begin(), 开关.end(), 长名) != 开关.end();
}

std::string 命令环境::取值(const std::string& 长名) const {
    auto it = 值.find(长名);
    return it == 值.end() ? std::string() : it->second;
}

选项说明 选项_是() {
    return {"-y", "--yes", "每个提问都选第一个按钮（“是”）"};
}
选项说明 选项_否() {
    return {"-n", "--no", "每个提问都选最后一个按钮（“否”）"};
}

namespace {

struct 全局参数 {
    std::string 运行目录;
    std::vector<std::string> 其余;  // the command and its arguments
};

// The pointer leads into the table itself and would dangle if a command were registered while it
// is in use.
const 命令* 查找命令(std::string_view 名称) {
    for (const auto& c : 命令表())
        if (c.名称 == 名称) return &c;
    return nullptr;
}

// "--dir FOLDER" or "--dir=FOLDER", before the command or among its options; i moves past the
// value. A status when the value is missing or empty.
bool 是目录选项(std::string_view a) {
    return a == "--dir" || a.starts_with("--dir=");
}

std::optional<int> 读取目录选项(const std::vector<std::string>& args, size_t& i,
                                std::string& 运行目录, std::string_view 命令名) {
    const std::string& a = args[i];
    bool inline_value = a.size() > 5;
    if (!inline_value && i + 1 >= args.size())
        return 报告用法错误(命令名, "--dir 后面缺少运行目录");
    运行目录 = inline_value ? a.substr(6) : args[++i];
    if (运行目录.empty()) return 报告用法错误(命令名, "--dir 的运行目录是空的");
    return std::nullopt;
}

// An unknown command's usage error, naming the nearest command when one is near.
int 报告未知命令(const std::string& 名称) {
    std::vector<std::string> names{"help"};
    for (const auto& c : 命令表()) names.push_back(c.名称);
    std::sort(names.begin(), names.end());  // equals are then decided the same on every build
    std::string text = "未知的命令: " + 名称;
    if (auto near = 最近名称(名称, names)) text += "\n您是想输入 " + *near + " 吗？";
    return 报告用法错误("", text);
}

platform::run_folder_choice 选定运行目录(const std::string& option) {
    return platform::choose_run_folder(platform::run_folder_inputs_of_process(option));
}

// The global options before the command. A status when the program is done (help, version,
// a usage error).
std::optional<int> 解析全局(const std::vector<std::string>& args, 全局参数& g) {
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (是目录选项(args[i])) {
            if (auto done = 读取目录选项(args, i, g.运行目录, "")) return *done;
        } else if (a == "-h" || a == "--help") {
            打印总帮助(stdout, 选定运行目录(g.运行目录));
            return 成功;
        } else if (a == "-V" || a == "--version") {
            std::printf("%s %s\n", 程序名.data(), 启动器版本文本);
            return 成功;
        } else if (a.starts_with("-")) {
            return 报告用法错误("", "未知的选项: " + a);
        } else {
            break;
        }
    }
    if (i >= args.size()) return 报告用法错误("", "缺少命令");
    g.其余.assign(args.begin() + static_cast<long>(i), args.end());
    return std::nullopt;
}

// The command's own options and arguments; "--" ends the options.
std::optional<int> 解析命令参数(const 命令& c, const std::vector<std::string>& args, 命令环境& env,
                                std::string& 运行目录) {
    bool options_done = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!options_done && a == "--") {
            options_done = true;
        } else if (!options_done && (a == "-h" || a == "--help")) {
            打印命令帮助(stdout, c);
            return 成功;
        } else if (!options_done && 是目录选项(a)) {
            if (auto done = 读取目录选项(args, i, 运行目录, c.名称)) return *done;
        } else if (!options_done && a.starts_with("-") && a.size() > 1) {
            // "--icon=FILE" as well as "--icon FILE" for an option that takes a value.
            std::string name = a.substr(0, a.find('='));
            auto o = std::find_if(c.选项表.begin(), c.选项表.end(), [&](const 选项说明& o) {
                return name == o.短名 || name == o.长名;
            });
            if (o == c.选项表.end() || (name != a && o->值名.empty()))
                return 报告用法错误(c.名称, "未知的选项: " + a);
            if (!o->值名.empty()) {
                if (name == a && i + 1 >= args.size())
                    return 报告用法错误(c.名称, o->长名 + " 缺少" + o->值名);
                env.值[o->长名] = name != a ? a.substr(name.size() + 1) : args[++i];
            }
            env.开关.push_back(o->长名);
        } else if (env.位置参数.size() >= c.最多参数) {
            return 报告用法错误(c.名称, "多余的参数: " + a);
        } else {
            env.位置参数.push_back(a);
        }
    }
    if (env.有("--yes") && env.有("--no"))
        return 报告用法错误(c.名称, "--yes 与 --no 不能同时使用");
    if (env.位置参数.size() < c.最少参数)
        return 报告用法错误(c.名称, c.名称 + " 缺少参数: " + c.参数);
    return std::nullopt;
}

int 帮助命令(const std::vector<std::string>& args, const std::string& 运行目录) {
    if (args.empty()) {
        打印总帮助(stdout, 选定运行目录(运行目录));
        return 成功;
    }
    if (args.size() > 1) return 报告用法错误("help", "多余的参数: " + args[1]);
    if (args[0] == "help") {
        std::printf("用法: %s help [命令]\n\n显示帮助；写出命令时显示该命令的说明和选项。\n",
                    程序名.data());
        return 成功;
    }
    const 命令* c = 查找命令(args[0]);
    if (!c) return 报告未知命令(args[0]);
    打印命令帮助(stdout, *c);
    return 成功;
}

// A run folder that was named must exist; the data-home one is made on first use.
std::optional<int> 检查运行目录(const 命令& c, const platform::run_folder_choice& where) {
    // Commands that do not use the run folder pass without it being looked at or made.
    if (!c.使用运行目录 || platform::folder_exists(where.path)) return std::nullopt;
    if (where.source != platform::run_folder_source::data_home)
        return 报告失败("运行目录不存在: " + where.path + "（" + 来源说明(where.source) + "）");
    if (!platform::make_folders(where.path)) return 报告失败("无法建立运行目录: " + where.path);
    return std::nullopt;
}

int 运行(const std::vector<std::string>& args) {
    全局参数 g;
    if (auto done = 解析全局(args, g)) return *done;
    const std::string& name = g.其余[0];
    std::vector<std::string> rest(g.其余.begin() + 1, g.其余.end());
    if (name == "help") return 帮助命令(rest, g.运行目录);
    const 命令* c = 查找命令(name);
    if (!c) return 报告未知命令(name);
    命令环境 env;
    if (auto done = 解析命令参数(*c, rest, env, g.运行目录)) return *done;
    env.运行目录 = 选定运行目录(g.运行目录);
    if (auto done = 检查运行目录(*c, env.运行目录)) return *done;
    全局状态().置运行目录(env.运行目录.path);
    return c->执行(env);
}

}  // namespace
}  // namespace orv::cli

int main(int argc, char** argv) {
    return orv::cli::运行(std::vector<std::string>(argv + 1, argv + argc));
}
