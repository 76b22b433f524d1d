// The launch thread: carries one launch from the settings to a running game — file check,
// natives, launcher_profiles.json, the account's log-in, the command line, the start (or the
// debug script) — and hands over to the game monitor on the same thread. It works on a
// snapshot taken by its owner, reaches the main window only through 启动界面 and returns what
// changed for the owner to apply. A stop request ends it at the next wait, without touching
// the window any further.
#pragma once
#include <stop_token>
#include <string>

#include "launch/launch_snapshot.h"
#include "launch/launch_ui.h"

namespace orv::launch {

// The start button's handler up to the thread: false (and a message) when no version is
// selected; otherwise the button is disabled and captioned "正在启动" and the progress shown.
bool 按钮_启动(启动界面& 界面, const std::string& 选中版本);

// `启动游戏线程`: blocks until the game has ended, the launch failed or the stop was requested.
启动结果 启动游戏线程(启动界面& 界面, const 启动快照& 快照, std::stop_token 停止 = {});

// JAVA路径 with its last segment switched to the console launcher (debug) or the windowed one,
// compared without regard to case; a Windows program name means this system's Java first.
std::string 切换Java程序(const std::string& JAVA路径, bool 调试模式);

}  // namespace orv::launch
