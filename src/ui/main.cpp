// orvlauncher: the launcher's windows. A single "-error" shows the report of the run that ended
// with an error; a single "--help" or "--version" prints and exits without a window; every
// other command line is ignored. The run folder is the program's own folder, or
// ORVLAUNCHER_DIR, or the user's data folder for an installed copy.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "orv_version.h"
#include "platform/files.h"
#include "platform/run_folder.h"
#include "startup/crash_capture.h"
#include "startup/shared_state.h"
#include "ui/message_box.h"
#include "ui/program_wiring.h"
#include "ui/shown_hook.h"
#include "ui/skin/artwork.h"
#include "ui/skin/fonts.h"
#include "ui/startup_gui.h"
#ifdef ORV_TEST_HOOKS
#include "program_hooks.h"
#endif

namespace {

bool 已设置(const char* 名字) {
    const char* 值 = std::getenv(名字);
    return 值 && *值;
}

// Qt aborts when its platform finds no display; we say so in one line instead.
bool 有显示() {
    if (已设置("DISPLAY") || 已设置("WAYLAND_DISPLAY")) return true;
    const char* 平台 = std::getenv("QT_QPA_PLATFORM");
    if (!平台 || !*平台) return false;
    const std::string 名(平台);
    return !名.starts_with("xcb") && !名.starts_with("wayland");
}

// "--help" and "--version" alone answer on stdout, display or not; nothing when the command line
// asks for the windows.
std::optional<int> 回答信息参数(int argc, char** argv) {
    if (argc != 2) return std::nullopt;
    const std::string_view 参数 = argv[1];
    if (参数 == "--version") {
        std::printf("orvlauncher %s\n", orv::启动器版本文本);
        return 0;
    }
    if (参数 != "--help") return std::nullopt;
    using namespace orv::platform;
    const run_folder_choice 选择 = choose_run_folder(run_folder_inputs_of_process(""));
    std::printf(
        "用法: orvlauncher [-error | --help | --version]\n\n"
        "OrvLauncher 的窗口：安装、补全和启动 Minecraft Java 版。不带参数时打开主窗口\n"
        "（缺少玩家名等必要设置时先打开设置窗口）。\n\n"
        "  -error      只显示上次出错退出的运行的错误报告窗口\n"
        "  --help      显示本帮助并退出\n"
        "  --version   显示版本号并退出\n\n"
        "运行目录（设置、游戏文件和日志所在的文件夹）: %s\n"
        "  环境变量 ORVLAUNCHER_DIR 可指定另一个文件夹。命令行请用 orvlauncher-cli。\n",
        选择.path.c_str());
    return 0;
}

orv::信息框参数 提示框(std::string 文本, orv::信息框图标 图标) {
    orv::信息框参数 参数;
    参数.标题 = "提示 :";
    参数.图标 = 图标;
    参数.文本 = std::move(文本);
    参数.按钮 = {"确定"};
    return 参数;
}

// The run folder; nothing when it cannot be used (the player has been told).
std::optional<std::string> 选定运行目录() {
    using namespace orv::platform;
    const run_folder_choice 选择 = choose_run_folder(run_folder_inputs_of_process(""));
    if (folder_exists(选择.path)) return 选择.path;
    // The data-home folder of an installed copy is made on first use; a folder named in
    // ORVLAUNCHER_DIR must exist.
    if (选择.source == run_folder_source::data_home && make_folders(选择.path)) return 选择.path;
    orv::ui::显示信息框(nullptr,
                        提示框("运行目录不存在，也无法建立: " + 选择.path, orv::信息框图标::警告));
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto 退出码 = 回答信息参数(argc, argv)) return *退出码;
    if (!有显示()) {
        std::fputs(
            "orvlauncher: 没有图形显示（DISPLAY 和 WAYLAND_DISPLAY 都未设置），无法打开窗口；"
            "命令行请用 orvlauncher-cli\n",
            stderr);
        return 1;
    }
    QApplication 应用(argc, argv);
    QApplication::setWindowIcon(orv::ui::应用图标());
    QApplication::setFont(orv::ui::界面字体());
    // The program ends by its own close paths: the main window hides into the tray while a
    // game runs, and message boxes close on their own, neither of which may end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto 运行目录 = 选定运行目录();
    if (!运行目录) return 1;
    // First thing once the run folder is known: a fault from here on is reported. The "-error"
    // process itself is told so, and never restarts again.
    orv::崩溃捕获_入口安装(argc, argv, *运行目录, orv::启动器版本文本);
#ifdef ORV_TEST_HOOKS
    orv::ui::测试钩子_安装(*运行目录);
#endif
    orv::ui::程序接线 接线(orv::全局状态());
    QStringList 参数 = QApplication::arguments();
    参数.removeFirst();
    auto 启动 = orv::ui::_启动子程序(参数, 接线.依赖(*运行目录), orv::全局状态());
    if (启动.退出码) return *启动.退出码;
    接线.主窗口已建(启动.主窗口.get());
    orv::ui::安装显示钩子(启动.主窗口.get());
    const int 结果 = QApplication::exec();
    orv::ui::退出例程(启动.主窗口.get());
    接线.停止();
    return 结果;
}
