// What a launch needs of the main window. The launch thread, the file check and the game
// monitor run off the UI thread and reach the window only through this port; the Qt window,
// the terminal and the tests each implement it. Calls arrive in the order the launch makes
// them. Thread rule: any call may come from any worker; an adapter may queue the setters to
// its UI thread, while a question (信息框) and the download window (打开下载窗口) block the
// worker until they are answered or over.
#pragma once
#include <string>
#include <string_view>

#include "download/download_port.h"
#include "support/message_box.h"

namespace orv::launch {

// 打开下载窗口 (download/download_port.h) runs the download window, modal, for the file check's
// libraries (no owner window) and a parent version's core (owned by the main window).
struct 启动界面 : 信息框接口, download::下载窗口入口 {
    virtual void 置进度(std::string_view 文本) = 0;  // the progress label `启动进度`
    virtual void 显示进度(bool 显示) = 0;
    virtual void 置启动按钮(std::string_view 标题, bool 可用) = 0;  // `按钮_启动`
    // A note the launch goes on after, asking nothing (why the game may fail on the Java it
    // runs on): shown without holding the launch up.
    virtual void 提示(std::string_view 文本) = 0;

    // The game runs: tray icon (tip "OrvLauncher", menu item "退出") and the main window
    // hidden; where no tray exists the window is minimised instead.
    virtual void 进入托盘() = 0;
    // The game has ended: tray icon removed, the main window shown and brought to the front.
    virtual void 离开托盘() = 0;
    // The game did not start: the main window made visible (it may have been hidden).
    virtual void 显示主窗口() = 0;
    // Opens a file with its associated program, without waiting (the debug log).
    virtual void 打开文件(const std::string& 路径) = 0;
    // The settings window, modal, as the main window's settings button opens it.
    virtual void 打开设置窗口() = 0;
    // The installed versions changed (a parent version was fetched): refill the version list.
    virtual void 刷新版本列表() = 0;
};

}  // namespace orv::launch
