// `launch [VERSION] [--yes|--no] [--debug] [--dry-run]`: the whole launch road headless —
// file check with downloads, natives, log-in, start and monitor — exiting with the game's
// exit status. --dry-run prints the offline command line instead of starting anything.
#include <algorithm>
#include <cstdio>

#include "cli/commands.h"
#include "cli/launch_terminal.h"
#include "launch/launch_plan.h"
#include "launch/launch_thread.h"
#include "launch/version_list.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "startup/java_runtime.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "startup/startup_settings.h"

namespace orv::cli {
namespace {

struct 启动参数表 {
    std::string 版本;
    终端回答 回答 = 终端回答::询问;
    bool 调试 = false;
    bool 演练 = false;
};

// False (and a message) on an unknown option or a second version.
bool 解析(const std::vector<std::string>& args, 启动参数表& p) {
    for (const auto& a : args) {
        if (a == "--yes" || a == "-y") {
            p.回答 = 终端回答::是;
        } else if (a == "--no" || a == "-n") {
            p.回答 = 终端回答::否;
        } else if (a == "--debug") {
            p.调试 = true;
        } else if (a == "--dry-run") {
            p.演练 = true;
        } else if (p.版本.empty() && !a.starts_with("-")) {
            p.版本 = a;
        } else {
            std::fprintf(stderr, "未知的参数: %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

void 读取设置(终端启动界面& 界面) {
    共享状态& 状态 = 全局状态();
    Java信息 java;
    JAVA_查找(java);
    启动_读取设置(状态, java, platform::系统_物理内存MB(), 界面);
    // A bare program name is looked up on PATH, as a shell would.
    if (状态.JAVA路径.find('/') == std::string::npos) {
        std::string found = platform::路径_查找程序(状态.JAVA路径);
        if (!found.empty()) 状态.JAVA路径 = found;
    }
}

// The printed command ends up in terminals, logs and bug reports: the stored access token is
// shown as a mask wherever it appears.
std::vector<std::string> 隐去令牌(std::vector<std::string> 参数, const std::string& 令牌) {
    if (令牌.empty()) return 参数;
    for (std::string& a : 参数) {
        for (auto at = a.find(令牌); at != std::string::npos; at = a.find(令牌, at + 8))
            a.replace(at, 令牌.size(), "********");
    }
    return 参数;
}

int 演练(const std::string& 版本) {
    auto plan = launch::构建离线启动计划(全局状态(), 版本);
    if (!plan.错误.empty()) {
        std::fprintf(stderr, "%s\n", plan.错误.c_str());
        return 1;
    }
    const auto& c = plan.命令;
    std::printf("cd %s && appdata=%s %s\n", platform::sh_引用(c.工作目录).c_str(),
                platform::sh_引用(c.appdata).c_str(),
                platform::sh_命令文本(c.程序, 隐去令牌(c.参数, 全局状态().TokenA)).c_str());
    return 0;
}

int 执行(命令环境& env) {
    启动参数表 p;
    if (!解析(env.参数, p)) return 2;
    终端启动界面 界面(p.回答);
    读取设置(界面);
    // The window would not let a player go on without a name; neither does the terminal.
    if (全局状态().玩家名字.empty()) {
        界面.信息框(玩家名长度提示());
        return 2;
    }
    if (p.版本.empty()) p.版本 = 读配置(全局状态().配置文件, 节_启动器, "版本");
    if (p.演练) return 演练(p.版本);
    // The window only offers installed versions; a typed name is checked the same way.
    auto installed = launch::加入版本(全局状态().游戏目录);
    if (!p.版本.empty() &&
        std::find(installed.begin(), installed.end(), p.版本) == installed.end()) {
        std::fprintf(stderr, "版本不存在: %s\n", p.版本.c_str());
        return 2;
    }
    if (!launch::按钮_启动(界面, p.版本)) return 2;
    auto r = launch::启动游戏线程(界面, {p.版本, p.调试});
    if (r.结局 != launch::启动结局::游戏已结束 || !r.监视.已启动) return 1;
    // A debug launch runs the script without waiting: its game's status is not known here.
    if (p.调试) return 0;
    return r.监视.退出码 < 0 ? 0 : r.监视.退出码;
}

命令注册 注册({"launch", "launch [版本] [--yes|--no] [--debug] [--dry-run]  启动游戏", 执行});

}  // namespace
}  // namespace orv::cli
