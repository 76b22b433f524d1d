// A stand-in for the launcher, built only for the tests: it starts as the launcher does (crash
// capture first, then "-error" decides) and fails on a worker thread. Its restarted copy shows
// the error-report window, writes what is on the screen to "shown.txt" beside itself and
// closes the window with its close button.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/files.h"
#include "startup/crash_capture.h"
#include "startup/crash_stack.h"
#include "ui/error_report_window.h"

namespace {

using namespace orv;

volatile uintptr_t g_bad_address = 16;

// The visible windows' titles and the boxes of the error-report window, once one is showing.
bool 记录所见(const std::string& folder) {
    std::string shown;
    QWidget* report = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        shown += "window: " + w->windowTitle().toStdString() + "\n";
        if (dynamic_cast<ui::错误报告窗口*>(w) != nullptr) report = w;
    }
    if (report == nullptr) return false;
    for (const char* box : {"编辑框EX1", "编辑框EX4"})
        shown += std::string(box) + ":\n" +
                 report->findChild<QPlainTextEdit*>(QString::fromUtf8(box))
                     ->toPlainText()
                     .toStdString() +
                 "\n";
    platform::write_file_atomic(folder + "/shown.txt", shown);
    report->findChild<QPushButton*>(QStringLiteral("按钮_关闭"))->click();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = platform::executable_folder();
    const bool error_report = 崩溃捕获_入口安装(argc, argv, folder, "probe-1");
    ORV_例程("探针", "主程序");
    if (!error_report) {
        std::thread([] {
            ORV_例程("探针", "工作线程");
            *reinterpret_cast<volatile int*>(g_bad_address) = 1;
        }).join();
        return 3;
    }
    QApplication app(argc, argv);
    QTimer look;
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (记录所见(folder) || ++tries > 200) look.stop();
    });
    look.start(20);
    return ui::运行错误报告窗口(folder, folder + "/vrnconfig.ini", "probe-1", {});
}
