// The windowed program's start and end: `_启动子程序` (the command line, Java discovery, the
// settings and their first-run defaults, the settings window when something essential is
// missing, then the main window) and `退出例程`, which stops and joins every worker.
#pragma once
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "startup/java_runtime.h"
#include "startup/startup_settings.h"
#include "ui/main_window.h"

namespace orv::ui {

struct 启动依赖 {
    std::string 运行目录;  // as the program found it, existing
    主窗口接线 接线;       // 打开设置窗口 also serves start-up (owner null)
    // "-error": shows the error report modally and gives the process's exit code.
    std::function<int()> 错误报告;
    // Starts the server-status thread; called when its conditions hold. Empty: not started.
    std::function<void()> 启动服务器状态线程;
    std::function<Java信息()> 查找Java;    // empty: the system's registered Java
    std::function<uint64_t()> 物理内存MB;  // empty: the machine's
};

struct 启动过程结果 {
    std::optional<int> 退出码;         // set: the program ends now with it, no main window
    启动设置结果 设置;                 // the settings-window mark, the server-status condition
    std::unique_ptr<启动窗口> 主窗口;  // shown, non-modal
};

// 参数: the command-line arguments without the program. Runs on the UI thread, before the
// message loop.
启动过程结果 _启动子程序(const QStringList& 参数, const 启动依赖& 依赖, 共享状态& 状态);

// After the message loop: stops the launch and the update checks and waits for their threads.
void 退出例程(启动窗口* 主窗口);

}  // namespace orv::ui
