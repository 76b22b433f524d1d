// Launches from the main window's start button against the demo mirror: the real download
// engine behind the main window's own download window, the real demo game started by Java, the
// window following the launch from "正在启动" to "启动完成" and back to "启动游戏".
#ifdef ORV_UI_DEMO_MIRROR
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "demo_names.h"
#include "mirror_server.h"
#include "platform/desktop_windows.h"
#include "platform/files.h"
#include "platform/process.h"
#include "run_folder.h"
#include "startup/settings.h"
#include "support/demo_world.h"
#include "support/temp_folder.h"
#include "ui/startup_gui.h"
#include "ui/support/screenshot.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {
namespace {

class StartButton : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        java_ = demo::find_system_java();
        // Some launches run a wrapper in front of Java.
        mirror_ = orv::test::start_demo_mirror_without_java_version();
    }
    static void TearDownTestSuite() { mirror_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(mirror_ && orv::test::prepare_demo_run(*mirror_, run.path()));
        依赖.运行目录 = run.path();
        依赖.接线.结束程序 = [this](int code) { 结束码.push_back(code); };
        依赖.接线.外部打开 = [](const std::string&) { return true; };
    }
    void TearDown() override {
        if (启动.主窗口) 退出例程(启动.主窗口.get());
    }

    设置 配置() const { return 设置(run / "vrnconfig.ini"); }
    void 打开() {
        启动 = _启动子程序({}, 依赖, 状态);
        ASSERT_TRUE(启动.主窗口);
        ASSERT_FALSE(启动.设置.先显示设置窗口);
    }
    QPushButton* 启动按钮() const {
        return 启动.主窗口->findChild<QPushButton*>(QStringLiteral("按钮_启动"));
    }
    // The process id a wrapper wrote (it may still be writing): 0 when none came in time.
    long 读进程号() const {
        long pid = 0;
        等待直到(
            [&] {
                const std::string text = platform::read_file(run / "wrap/pid").value_or("");
                pid = std::atol(text.c_str());
                return pid > 0 && text.find_first_of("\n") != std::string::npos;
            },
            20000);
        return pid;
    }
    std::string 按钮文字() const { return 启动按钮()->text().toStdString(); }
    bool 等按钮(const std::string& 文字, int 毫秒) const {
        return 等待直到([&] { return 按钮文字() == 文字; }, 毫秒);
    }

    static inline std::string java_;
    static inline std::unique_ptr<demo::DemoMirror> mirror_;
    orv::test::TempFolder run;
    启动依赖 依赖;
    共享状态 状态;
    启动过程结果 启动;
    std::vector<int> 结束码;
};

TEST_F(StartButton, LaunchReachesStartCompleteAndComesBack) {
    配置().置(文本键::后置参数, "--stay-seconds 2");
    打开();
    auto& 窗口 = *启动.主窗口;
    EXPECT_EQ(窗口.findChild<QComboBox*>()->currentText().toStdString(), demo::kForgeVersion);
    脚本应答器 应答器({{1, false}});  // yes to the asset download
    启动按钮()->click();
    EXPECT_FALSE(启动按钮()->isEnabled());
    ASSERT_TRUE(等按钮("启动完成", 120000)) << 按钮文字();
    EXPECT_EQ(窗口.findChild<QLabel*>(QStringLiteral("启动进度"))->text().toStdString(),
              "游戏正在运行");
    EXPECT_TRUE(窗口.isMinimized());  // no tray here: minimised while the game runs
    截图(&窗口, "main_window_game_running");
    ASSERT_TRUE(等按钮("启动游戏", 60000)) << 按钮文字();
    EXPECT_TRUE(启动按钮()->isEnabled());
    EXPECT_FALSE(窗口.findChild<QLabel*>(QStringLiteral("启动进度"))->isVisible());
    EXPECT_FALSE(窗口.isMinimized());
    ASSERT_TRUE(等待直到([&] { return 状态.游戏进程ID.has_value(); }));
    EXPECT_GT(*状态.游戏进程ID, 0);
    EXPECT_EQ(状态.当前版本, demo::kForgeVersion);
    EXPECT_EQ(配置().取(文本键::版本), demo::kForgeVersion);
    EXPECT_TRUE(platform::file_exists(run / ".minecraft/natives/libdemo.so"));
    EXPECT_TRUE(结束码.empty());
    截图(&窗口, "main_window_after_launch");
}

// A version asking for a Java only the game's own runtime provides: the launch asks through the
// window, the runtime comes through the main window's download window, and the game runs on it.
TEST_F(StartButton, AnAbsentRuntimeIsAskedForDownloadedAndRunOn) {
    ASSERT_EQ(demo::write_version(run.path(), demo::kRuntimeVersion,
                                  mirror_->content().runtime_descriptor()),
              "");
    配置().置(文本键::版本, demo::kRuntimeVersion);
    配置().置(文本键::后置参数, "--stay-seconds 2");
    打开();
    脚本应答器 应答器({{1, false}, {1, false}, {1, false}});  // yes to every download
    启动按钮()->click();
    ASSERT_TRUE(等按钮("启动完成", 120000)) << 按钮文字();
    ASSERT_TRUE(等按钮("启动游戏", 60000)) << 按钮文字();
    bool asked = false;
    for (const auto& box : 应答器.见到的()) {
        if (box.文本.find("此版本需要 Java 99，是否下载？") == std::string::npos) continue;
        asked = true;
        EXPECT_EQ(box.按钮, (std::vector<std::string>{"是 ", "否"}));
    }
    EXPECT_TRUE(asked);
    const std::string runtime = run / ".minecraft/runtime/orv-demo-runtime/linux";
    EXPECT_TRUE(platform::file_exists(runtime + "/.version"));
    EXPECT_TRUE(platform::file_exists(runtime + "/orv-demo-runtime/bin/java"));
    EXPECT_EQ(状态.当前版本, demo::kRuntimeVersion);
}

TEST_F(StartButton, QuitDuringALaunchJoinsTheLaunchThreadWithinASecond) {
    // Java behind a script that notes the game's process id.
    platform::make_folders(run / "wrap");
    platform::write_private_file(
        run / "wrap/java",
        "#!/bin/sh\necho $$ > '" + run / "wrap/pid" + "'\nexec '" + java_ + "' \"$@\"\n", 0700);
    配置().置(文本键::JAVA路径, run / "wrap/java");
    配置().置(文本键::后置参数, "--stay-seconds 20");
    打开();
    脚本应答器 应答器({{1, false}});
    启动按钮()->click();
    ASSERT_TRUE(等按钮("启动完成", 120000)) << 按钮文字();
    auto* 菜单 = 启动.主窗口->findChild<QMenu*>(QStringLiteral("托盘菜单"));
    菜单->actions().front()->trigger();
    ASSERT_TRUE(等待直到([&] { return !结束码.empty(); }));
    const auto 开始 = std::chrono::steady_clock::now();
    退出例程(启动.主窗口.get());
    const auto 用时 = std::chrono::steady_clock::now() - 开始;
    EXPECT_LT(用时, std::chrono::seconds(1));
    EXPECT_EQ(结束码, std::vector<int>{0});
    // The game is not the launcher's to end: it still runs.
    const long pid = 读进程号();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    platform::进程_等待(pid);
}

// On a real X server (the xvfb smoke test): the title thread finds the game's window through
// _NET_WM_PID and forces the configured title onto it.
TEST_F(StartButton, XvfbSmokeGameWindowGetsTheConfiguredTitle) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (run by the xvfb smoke test)";
    const std::string 标题 = "OrvLauncher 烟雾测试";
    platform::make_folders(run / "wrap");
    platform::write_private_file(run / "wrap/java",
                                 "#!/bin/sh\nexec '" ORV_WINDOW_GAME_BIN "' '" + run / "wrap/pid" +
                                     "' '" + java_ + "' \"$@\"\n",
                                 0700);
    配置().置(文本键::JAVA路径, run / "wrap/java");
    配置().置(文本键::游戏标题, 标题);
    配置().置(文本键::后置参数, "--stay-seconds 6");
    打开();
    脚本应答器 应答器({{1, false}});
    截图(启动.主窗口.get(), "main_window_xvfb");
    启动按钮()->click();
    ASSERT_TRUE(等按钮("启动完成", 120000)) << 按钮文字();
    const long pid = 读进程号();
    ASSERT_GT(pid, 0);
    auto 桌面 = platform::DesktopWindows::connect();
    ASSERT_TRUE(桌面);
    std::string 见到;
    EXPECT_TRUE(等待直到(
        [&] {
            auto w = 桌面->find_visible_window_of(pid);
            见到 = w ? 桌面->title(*w).value_or("") : "";
            return 见到 == 标题;
        },
        20000))
        << 见到;
    ASSERT_TRUE(等按钮("启动游戏", 60000)) << 按钮文字();
}

}  // namespace
}  // namespace orv::ui::test
#endif
