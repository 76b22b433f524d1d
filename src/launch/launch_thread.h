// The launch thread: carries one launch from the settings to a running game — settings, file
// check, natives, launcher_profiles.json, the account's log-in, the command line, the start
// (or the debug script) — and hands over to the game monitor on the same thread. It works on
// the shared state and reaches the main window only through 启动界面.
#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "launch/game_monitor.h"
#include "launch/launch_ui.h"

namespace orv::launch {

struct 启动选项 {
    std::string 版本;       // the entry selected in the version list
    bool 调试模式 = false;  // the debug label is shown
    std::chrono::milliseconds 轮询间隔{200};
};

enum class 启动结局 {
    游戏已结束,  // the monitor ran (also after a failed start or a debug launch)
    失败,        // a message was shown and the start button reads "重新启动"
    已中止,      // the file check was aborted or the token check reset the window itself
};

struct 启动结果 {
    启动结局 结局 = 启动结局::失败;
    监视结果 监视;
};

// The start button's handler up to the thread: false (and a message) when no version is
// selected; otherwise the button is disabled and captioned "正在启动" and the progress shown.
bool 按钮_启动(启动界面& 界面, const std::string& 选中版本);

// `启动游戏线程`: blocks until the game has ended (or the launch failed).
启动结果 启动游戏线程(启动界面& 界面, const 启动选项& 选项);

// JAVA路径 with its last segment switched to the console launcher (debug) or the windowed one,
// compared without regard to case; a Windows program name means this system's Java first.
std::string 切换Java程序(const std::string& JAVA路径, bool 调试模式);

}  // namespace orv::launch
