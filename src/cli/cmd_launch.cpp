// `launch [VERSION]`: the whole launch road headless — file check with downloads, natives,
// log-in, start and monitor. --dry-run prints the command line (offline, or with the account
// list's selected account) instead of starting anything (the token masked unless
// --show-secrets), and leaves the run folder as it was. Ctrl-C stops the launch wherever it waits
// (the game itself keeps running) and ends with status 130.
#include <cstdio>
#include <future>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/crash_evidence.h"
#include "cli/diagnosis_output.h"
#include "cli/installed_version.h"
#include "cli/launch_terminal.h"
#include "cli/messages.h"
#include "launch/debug_script.h"
#include "launch/game_monitor.h"
#include "launch/launch_controller.h"
#include "launch/launch_plan.h"
#include "launch/launch_stub.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "platform/terminal.h"
#include "startup/java_runtime.h"
#include "startup/settings.h"
#include "startup/shared_state.h"
#include "startup/startup_settings.h"

namespace orv::cli {
namespace {

// False, after the settings window's message, when there is no player name: the window would
// not let a player go on without one, and neither does the terminal.
bool 读取设置(终端启动界面& 界面, 首次默认值 保存) {
    共享状态& 状态 = 全局状态();
    启动_读取设置(状态, JAVA_查找(), platform::系统_物理内存MB(), 界面, 保存);
    if (状态.玩家名字.empty()) {
        界面.信息框(玩家名长度提示());
        return false;
    }
    // A bare program name is looked up on PATH, as a shell would.
    if (状态.JAVA路径.find('/') == std::string::npos) {
        std::string found = platform::路径_查找程序(状态.JAVA路径);
        if (!found.empty()) 状态.JAVA路径 = found;
    }
    return true;
}

// The printed command is the one the game amounts to (Java started directly; the real start
// goes through the launch stub). It ends up in terminals, logs and bug reports: the stored
// access token is masked unless the player asks to see it.
int 演练(终端启动界面& 界面, const std::string& 版本, bool json, bool 显示秘密) {
    if (!读取设置(界面, 首次默认值::仅内存)) return 失败;
    auto 快照 = launch::启动快照_取自(全局状态(), 版本, false);
    // A damaged account list: the dry run says so and leaves it (a launch puts it aside).
    if (!快照.账户列表提示.empty()) 报告(快照.账户列表提示);
    auto plan = launch::构建启动计划(快照);
    if (!plan.错误.empty()) return 报告失败(plan.错误);
    if (!plan.提示.empty()) 界面.提示(plan.提示);
    const auto& c = plan.命令;
    std::vector<std::string> 秘密{快照.令牌.TokenA};
    if (快照.列表账户) 秘密.push_back(快照.列表账户->访问令牌);
    auto 参数 = 显示秘密 ? c.参数 : launch::隐去秘密(c.参数, 秘密);
    if (json) {
        nlohmann::json argv = nlohmann::json::array({c.程序});
        for (const auto& a : 参数) argv.push_back(a);
        std::string text = argv.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::printf("%s\n", text.c_str());
        return 成功;
    }
    std::printf("cd %s && appdata=%s %s\n", platform::sh_引用(c.工作目录).c_str(),
                platform::sh_引用(c.appdata).c_str(), platform::sh_命令文本(c.程序, 参数).c_str());
    return 成功;
}

// The game's end in one line when it did not end well; the status for the shell.
// The game's end in one line when it did not end well, followed by the diagnosis of what the
// run left; the status for the shell.
int 游戏结局(const launch::监视结果& 监视, const 崩溃材料& 材料) {
    std::string 崩溃报告 = 材料.新崩溃报告();
    if (监视.退出码 <= 0 && 崩溃报告.empty() && !监视.崩溃) return 成功;
    std::string line = 监视.退出码 > 0 ? "游戏以退出状态 " + std::to_string(监视.退出码) + " 结束"
                                       : std::string("游戏已崩溃");
    if (!崩溃报告.empty()) line += "，崩溃报告: " + 崩溃报告;
    报告(line);
    if (auto r = 材料.诊断(崩溃报告)) std::fprintf(stderr, "%s", 诊断文本(*r).c_str());
    return 游戏异常结束;
}

// The launch on the controller's thread, Ctrl-C asking it to stop; its result.
launch::启动结果 运行启动(终端启动界面& 界面, launch::启动快照 快照) {
    std::promise<launch::启动结果> done;
    auto result = done.get_future();
    launch::启动控制器 控制器(界面);
    std::stop_source quit;
    界面.置停止(quit.get_token());
    // Before the launch thread starts, so that only the watch's thread takes the signal.
    platform::interrupt_watch ctrl_c([&] {
        quit.request_stop();
        控制器.请求停止();
    });
    控制器.开始(std::move(快照), [&done](launch::启动结果 r) { done.set_value(std::move(r)); });
    return result.get();
}

int 启动(终端启动界面& 界面, const std::string& 版本, bool 调试) {
    if (!读取设置(界面, 首次默认值::写入文件)) return 失败;
    共享状态& 状态 = 全局状态();
    if (调试) 报告("调试日志写入 " + platform::join_path(状态.运行目录, launch::调试日志名));
    auto 快照 = launch::启动快照_取自(状态, 版本, 调试);
    崩溃材料 材料(launch::崩溃报告目录(快照.游戏目录, 版本, 快照.隔离));
    if (!launch::按钮_启动(界面, 版本)) return 失败;
    auto r = 运行启动(界面, std::move(快照));
    launch::应用启动结果(状态, r);
    if (r.结局 == launch::启动结局::已停止) {
        界面.显示进度(false);
        std::fprintf(stderr, "启动已中断。\n");
        return 已中断;
    }
    if (r.结局 != launch::启动结局::游戏已结束 || !r.监视.已启动) return 失败;
    // A debug launch runs the script without waiting: its game's status is not known here.
    if (调试) return 成功;
    return 游戏结局(r.监视, 材料);
}

int 执行(const 命令环境& env) {
    bool 演练模式 = env.有("--dry-run");
    if (env.有("--json") && !演练模式)
        return 报告用法错误("launch", "--json 只能与 --dry-run 一起使用");
    if (env.有("--debug") && 演练模式)
        return 报告用法错误("launch", "--debug 不能与 --dry-run 一起使用");
    if (env.有("--show-secrets") && !演练模式)
        return 报告用法错误("launch", "--show-secrets 只能与 --dry-run 一起使用");
    const 共享状态& 状态 = 全局状态();
    std::string 版本 =
        env.位置参数.empty() ? 设置(状态.配置文件).取(文本键::版本) : env.位置参数[0];
    if (int status = 检查已安装(状态.游戏目录, 版本, "launch")) return status;
    终端启动界面 界面(终端回答_取自(env), download::下载选项_取自(状态));
    if (演练模式) return 演练(界面, 版本, env.有("--json"), env.有("--show-secrets"));
    return 启动(界面, 版本, env.有("--debug"));
}

命令注册 注册({
    .名称 = "launch",
    .参数 = "[版本]",
    .最多参数 = 1,
    .概要 = "启动游戏并等待它结束",
    .说明 =
        "检查并补全游戏文件、登录、启动游戏并等待它结束。不写版本时启动上次启动的版本。\n"
        "提问在终端上回答；不是终端时取默认按钮，除非给出 --yes 或 --no。\n"
        "版本所需的 Java 既不是设置的也不在本机时，询问是否下载该版本的 Java 运行时（同\n"
        "java install）：--yes 下载后在其上启动，--no 停止并说明要安装什么。\n"
        "游戏以非零状态结束或崩溃时打印一行说明（有崩溃报告时带其路径），退出状态为 3；\n"
        "随后打印对崩溃报告、hs_err 文件和游戏日志的诊断（原因、建议和依据，同 diagnose）。\n"
        "游戏的主类和参数（含登录令牌）经启动辅助程序 orv-launch-stub.jar 的标准输入交给游戏，\n"
        "不出现在本机其他用户能看到的命令行中；--dry-run 打印的是与之等同的直接启动命令。",
    .选项表 =
        {
            选项_是(),
            选项_否(),
            {"", "--debug",
             "调试启动：游戏的输出写入运行目录中的 调试日志.txt（启动时打印其路径）"},
            {"", "--dry-run",
             "只打印启动的命令（离线，或账户列表选定的微软、外置登录账户，不刷新；"
             "令牌以 ******** 代替），不启动，不写入任何文件"},
            {"", "--json", "与 --dry-run 一起用：把程序和参数打印为一个 JSON 数组"},
            {"", "--show-secrets",
             "与 --dry-run 一起用：打印真实的登录令牌，不再以 ******** 代替（输出勿外传）"},
        },
    .使用运行目录 = true,
    .执行 = 执行,
});

}  // namespace
}  // namespace orv::cli
