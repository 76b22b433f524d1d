// Hooks built only into the test copy of orvlauncher (orvlauncher_hooked): with
// ORVLAUNCHER_TEST_FAULT set ("segv" or "terminate") it fails on a worker thread once its main
// window shows; its "-error" copy writes the visible windows and the report's first box to
// "shown.txt" in the run folder and closes the error-report window.
#pragma once
#include <string>

namespace orv::ui {

void 测试钩子_安装(const std::string& 运行目录);

}  // namespace orv::ui
