// A hook for benchmarks and smoke tests, inert unless the environment asks for it:
// ORVLAUNCHER_REPORT_SHOWN=exit prints "orvlauncher: main window shown" on stdout once the main
// window has painted for the first time and ends the program; =launch prints the same line and
// presses the start button (the version preselected); =stay only prints it.
#pragma once
#include <functional>

class QWidget;
class QObject;

namespace orv::ui {

// Watches 窗口 when the environment variable is set; does nothing otherwise.
void 安装显示钩子(QWidget* 窗口);

// Runs 做 on the UI thread once 窗口 has painted for the first time, after that paint: for
// work the first sight of the window need not wait for.
void 首次绘制后(QWidget* 窗口, std::function<void()> 做);

}  // namespace orv::ui
