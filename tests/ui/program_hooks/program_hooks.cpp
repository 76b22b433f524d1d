/*
 * Polls the program's own top-level windows every 20 ms until there is something to do, does it
 * once and stops the timer. A visible main window with a fault mode set starts the failing thread.
 * Failing that, a visible error-report window has its text saved after the window titles and is
 * then closed.
 */
#include "program_hooks.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <exception>
#include <thread>

#include "platform/files.h"
#include "startup/crash_stack.h"
#include "ui/error_report_window.h"
#include "ui/main_window.h"

namespace orv::ui {

namespace {

volatile uintptr_t g_坏地址 = 16;

void 出错(const QByteArray& 方式) {
    // The thread is detached and outlives this call, so it holds its own copy of 方式.
    std::thread([方式] {
        ORV_例程("测试", "故障线程");
        if (方式 == "terminate") std::terminate();
        *reinterpret_cast<volatile int*>(g_坏地址) = 1;
    }).detach();
}

// True once something was done: the fault started, or the report recorded and closed.
bool 巡视(const std::string& 运行目录, const QByteArray& 方式) {
    std::string 所见;
    QWidget* 报告 = nullptr;
    bool 主窗口 = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        所见 += "window: " + w->windowTitle().toStdString() + "\n";
        if (dynamic_cast<错误报告窗口*>(w)) 报告 = w;
        if (dynamic_cast<启动窗口*>(w)) 主窗口 = true;
    }
    if (主窗口 && !方式.isEmpty()) {
        出错(方式);
        return true;
    }
    if (!报告) return false;
    所见 +=
        报告->findChild<QPlainTextEdit*>(QStringLiteral("编辑框EX1"))->toPlainText().toStdString();
    // Written before the click, so the record exists whatever the closing sets off.
    platform::write_file_atomic(运行目录 + "/shown.txt", 所见);
    报告->findChild<QPushButton*>(QStringLiteral("按钮_关闭"))->click();
    return true;
}

}  // namespace

void 测试钩子_安装(const std::string& 运行目录) {
    auto* 定时器 = new QTimer(qApp);
    const QByteArray 方式 = qgetenv("ORVLAUNCHER_TEST_FAULT");
    QObject::connect(定时器, &QTimer::timeout, [定时器, 运行目录, 方式] {
        if (巡视(运行目录, 方式)) 定时器->stop();
    });
    定时器->start(20);
}

}  // namespace orv::ui
