// The game monitor: after the launch thread has started the game it tells whether the game
// came up, sends the launcher to the tray while the game runs, forces the configured title
// onto the game window, waits for the game to end and reports a crash when a new crash report
// appeared. It runs on the launch thread and blocks it until the game has ended.
#pragma once
#include <chrono>
#include <optional>
#include <stop_token>
#include <string>

#include "launch/launch_ui.h"

namespace orv::launch {

struct 监视设置 {
    std::string 运行目录;
    std::string 游戏目录;
    std::string 当前版本;
    std::optional<long> 游戏进程ID;  // 0 when the start failed
    bool 调试模式 = false;
    bool 隔离 = false;     // the version keeps its crash reports in its own folder
    std::string 游戏标题;  // forced onto the game window when not empty
    std::chrono::milliseconds 轮询间隔{200};
    // How long the title thread looks for the game window before it gives up.
    std::chrono::milliseconds 窗口等待上限{31536000};
};

struct 监视结果 {
    bool 已启动 = false;  // a process id other than 0
    int 退出码 = -1;      // the game's exit status when known
    bool 崩溃 = false;    // a new crash report appeared
    bool 已停止 = false;  // the wait was cut short by a stop request; the window left as it was
};

// Blocks until the game has ended or the stop is requested.
监视结果 启动提示(启动界面& 界面, const 监视设置& 设置, std::stop_token 停止 = {});

// The crash-report folder of a version: ".minecraft/crash-reports", or the version's own
// ".minecraft/versions/<name>/crash-reports" when it plays in its own folder.
std::string 崩溃报告目录(const std::string& 游戏目录, const std::string& 版本, bool 隔离);
// The number of "*.txt" files in a folder (0 when the folder is missing).
int 检查崩溃txt(const std::string& 目录);

// Waits until the process has ended, polling at the given pace; its exit status, or -1. An
// id that is not a child of the launcher counts as ended. Nothing when the stop was requested
// first.
std::optional<int> ShellWait(long 进程ID, std::chrono::milliseconds 轮询间隔,
                             std::stop_token 停止 = {});

// A wait that a stop request cuts short; false when it was cut short.
bool 程序_延时(std::chrono::milliseconds 时长, std::stop_token 停止 = {});

// The title thread: forces 标题 onto the game window until it stays. Ends when the title
// stays, the stop is requested (the game ended), no window appeared within the limit, or there
// is no display.
void 设置标题(std::stop_token 停止, std::string 标题, long 进程ID,
              std::chrono::milliseconds 窗口等待上限);

}  // namespace orv::launch
