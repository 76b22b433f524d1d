// A hook for benchmarks and smoke tests, inert unless the environment asks for it:
// ORVLAUNCHER_REPORT_SHOWN=exit prints "orvlauncher: main window shown" on stdout once the main
// window has painted for the first time and ends the program; =launch prints the same line and
// presses the start button (the version preselected); =stay only prints it.
#pragma once

class QWidget;
class QObject;

namespace orv::ui {

// Watches 窗口 when the environment variable is set; does nothing otherwise.
void 安装显示钩子(QWidget* 窗口);

}  // namespace orv::ui
