/*
 * Follows a game from its start to its exit and tells the user about a failed start or a crash.
 * 启动提示 counts the crash reports, polls the process through ShellWait while a second thread runs
 * 设置标题, then counts again. The pauses go through 程序_延时, so a stop request cuts them short.
 */
#include "launch/game_monitor.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/child_status.h"
#include "platform/desktop_windows.h"
#include "platform/files.h"
#include "platform/memory_trim.h"
#include "startup/crash_stack.h"

namespace orv::launch {

namespace {

// The comparison is case-sensitive, and a file named just ".txt" does not count.
bool ends_with_txt(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".txt";
}

信息框参数 提示框(std::string 文本) {
    信息框参数 p;
    p.标题 = "提示 :";
    p.图标 = 信息框图标::询问;
    p.文本 = std::move(文本);
    p.按钮 = {"确定"};
    return p;
}

std::string 调试日志路径(const std::string& 运行目录) {
    return platform::join_path(运行目录, "调试日志.txt");
}

void 未启动(启动界面& 界面, const 监视设置& 设置) {
    界面.显示主窗口();
    if (设置.调试模式) {
        界面.信息框(提示框("检测到游戏未启动,将打开调试日志."));
        界面.打开文件(调试日志路径(设置.运行目录));
    } else {
        界面.信息框(提示框("游戏启动失败."));
    }
    界面.置启动按钮("启动游戏", true);
    界面.显示进度(false);
}

void 报告崩溃(启动界面& 界面, const 监视设置& 设置, bool 独立目录) {
    ORV_例程("游戏监视", "报告崩溃");
    if (设置.调试模式) {
        界面.信息框(提示框("检测到游戏崩溃,将打开调试日志."));
        界面.打开文件(调试日志路径(设置.运行目录));
        return;
    }
    std::string where = 独立目录 ? ".minecraft/versions/" + 设置.当前版本 + "/crash-reports"
                                 : std::string(".minecraft/crash-reports");
    界面.信息框(提示框("游戏已崩溃，崩溃报告保存在 " + where));
}

// Looks for the game window until it appears, the limit passes or the stop is requested.
std::optional<platform::WindowId> 等待窗口(platform::DesktopWindows& windows, long pid,
                                           std::chrono::milliseconds limit, std::stop_token 停止) {
    // The steady clock keeps the limit unaffected by changes to the system time. A limit of 500 ms
    // gives looks at about 0, 200 and 400 ms; a limit of 0 gives none.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto w = windows.find_visible_window_of(pid)) return w;
        if (!程序_延时(std::chrono::milliseconds(200), 停止)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string 崩溃报告目录(const std::string& 游戏目录, const std::string& 版本, bool 隔离) {
    if (隔离)
        return platform::join_path(platform::join_path(游戏目录, "versions/" + 版本),
                                   "crash-reports");
    return platform::join_path(游戏目录, "crash-reports");
}

int 检查崩溃txt(const std::string& folder) {
    int count = 0;
    for (const std::string& name : platform::list_folder(folder)) {
        if (ends_with_txt(name) && platform::file_exists(platform::join_path(folder, name)))
            ++count;
    }
    return count;
}

std::optional<int> ShellWait(long 进程ID, std::chrono::milliseconds 轮询间隔,
                             std::stop_token 停止) {
    for (;;) {
        // Waits before the first poll, so even a process that has already ended takes one
        // interval. An empty result means the stop was requested; the process itself is not ended
        // here.
        if (!程序_延时(轮询间隔, 停止)) return std::nullopt;
        auto poll = platform::poll_child(进程ID);
        if (poll.ended) return poll.exit_status;
    }
}

bool 程序_延时(std::chrono::milliseconds 时长, std::stop_token 停止) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    // The predicate is constantly false, so a spurious wake-up does not shorten the pause; only
    // the time running out or the stop ends it.
    cv.wait_for(lock, 停止, 时长, [] { return false; });
    return !停止.stop_requested();
}

void 设置标题(std::stop_token 停止, std::string title, long 进程ID,
              std::chrono::milliseconds 窗口等待上限) {
    if (title.empty() || 进程ID <= 0) return;
    auto windows = platform::DesktopWindows::connect();
    if (!windows) return;
    auto window = 等待窗口(*windows, 进程ID, 窗口等待上限, 停止);
    if (!window) return;
    // The game sets its own title while it starts, so keep overwriting until ours stays.
    for (;;) {
        if (!windows->set_title(*window, title)) return;
        if (!程序_延时(std::chrono::milliseconds(1000), 停止)) return;
        auto now = windows->title(*window);
        // Done when the window no longer gives a title, or when ours has survived a full second.
        if (!now || *now == title) return;
    }
}

监视结果 启动提示(启动界面& 界面, const 监视设置& 设置, std::stop_token 停止) {
    ORV_例程("游戏监视", "启动提示");
    界面.置进度("检查启动状态");
    platform::trim_working_set();
    std::string reports = 崩溃报告目录(设置.游戏目录, 设置.当前版本, 设置.隔离);
    // Must be counted before the wait, as reports from earlier sessions stay in the folder.
    int before = 检查崩溃txt(reports);
    监视结果 result;
    if (设置.游戏进程ID == 0L) {
        未启动(界面, 设置);
        return result;
    }
    result.已启动 = true;
    界面.进入托盘();
    界面.置启动按钮("启动完成", false);
    界面.置进度("游戏正在运行");
    {
        long pid = 设置.游戏进程ID.value_or(0);
        // std::jthread supplies its own stop token as the first parameter. The block around it
        // makes sure the title thread has finished before the window is restored below.
        std::jthread title_thread(设置标题, 设置.游戏标题, pid, 设置.窗口等待上限);
        platform::trim_working_set();
        auto status = ShellWait(pid, 设置.轮询间隔, 停止);
        // The jthread's destructor stops the title thread and waits for it.
        if (!status) {
            // A stop leaves the button, progress and tray as they are and skips the crash check.
            result.已停止 = true;
            return result;
        }
        result.退出码 = *status;
    }
    界面.置启动按钮("启动游戏", true);
    界面.显示进度(false);
    界面.离开托盘();
    platform::trim_working_set();
    int after = 检查崩溃txt(reports);
    // Only a higher count means a crash: 3 before and 4 after does, 3 and 3 does not, whatever the
    // exit code was.
    if (after > before) {
        result.崩溃 = true;
        报告崩溃(界面, 设置, 设置.隔离);
    }
    return result;
}

}  // namespace orv::launch
