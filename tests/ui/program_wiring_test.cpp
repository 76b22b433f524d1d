// The program's windows joined as main() joins them, on the demo mirror: the server-status
// thread fills the main window's box, and the main window's buttons open the installer and the
// settings window with the shared download window behind them.
#ifdef ORV_UI_DEMO_MIRROR
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "mirror_server.h"
#include "run_folder.h"
#include "startup/settings.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/program_wiring.h"
#include "ui/support/screenshot.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {
namespace {

// Matches the whole title among visible windows and gives null when there is none, so it can serve
// as a condition to wait on, both for a window to appear and for it to go.
QWidget* 顶层窗口(const QString& 标题) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == 标题) return w;
    return nullptr;
}

// One demo mirror serves the whole suite, while each test gets its own run folder, state and
// wiring. 打开() must run before 找(), which looks inside the main window it creates.
class ProgramWiring : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        mirror_ = std::make_unique<demo::DemoMirror>(demo::default_mirror_options());
        ASSERT_EQ(mirror_->start(), "");
    }
    static void TearDownTestSuite() { mirror_.reset(); }

    void SetUp() override {
        demo::RunFolderSetup setup{mirror_->base_url(), mirror_->content().forge_descriptor(),
                                   "/usr/bin/java"};
        ASSERT_EQ(demo::prepare_run_folder(run.path(), setup), "");
        // The unified login keys go in after the run folder is prepared and before 打开() starts the
        // program's own code on that folder.
        设置 配置(run / "vrnconfig.ini");
        配置.置(开关键::统一登录启用, true);
        配置.置(文本键::统一登录ID, mirror_->options().unified_id);
        配置.置(文本键::TokenA, "token-a");
        配置.置(文本键::TokenC, "token-c");
    }
    void TearDown() override {
        // The main window is wound down before the wiring behind it is stopped. It is null when
        // 打开() was not called or failed early, so it is tested first.
        if (启动.主窗口) 退出例程(启动.主窗口.get());
        接线.停止();
    }
    void 打开() {
        auto 依赖 = 接线.依赖(run.path());
        // Ending the program would end the test process too, so that callback is replaced by one
        // that does nothing.
        依赖.接线.结束程序 = [](int) {};
        启动 = _启动子程序({}, 依赖, 状态);
        ASSERT_TRUE(启动.主窗口);
        ASSERT_FALSE(启动.设置.先显示设置窗口);
        // The wiring learns of the main window here. Without this call the server-status thread
        // would have no box to fill.
        接线.主窗口已建(启动.主窗口.get());
    }
    template <class T>
    T* 找(const char* 名) const {
        return 启动.主窗口->findChild<T*>(QString::fromUtf8(名));
    }

    static inline std::unique_ptr<demo::DemoMirror> mirror_;
    orv::test::TempFolder run;
    // Declaration order matters: 接线 is built on 状态, and 启动 with its windows is destroyed before
    // both.
    共享状态 状态;
    程序接线 接线{状态};
    启动过程结果 启动;
};

TEST_F(ProgramWiring, TheServerStatusThreadFillsTheMainWindowsBox) {
    打开();
    auto* 框 = 找<QGroupBox>("服务器分组框");
    // isHidden() looks at the box's own flag, so the wait doesn't depend on whether the main
    // window itself is on screen.
    ASSERT_TRUE(等待直到([&] { return !框->isHidden(); }, 20000));
    EXPECT_EQ(框->title().toStdString(), "Orv 演示服务器");
    EXPECT_TRUE(找<QLabel>("人数")->text().startsWith(QStringLiteral("在线: ")));
    EXPECT_TRUE(找<QLabel>("延迟")->text().startsWith(QStringLiteral("延迟: ")));
    const std::string 地址 = "127.0.0.1:" + std::to_string(mirror_->status_port());
    EXPECT_EQ(状态.服务器地址.取(), 地址);
    EXPECT_EQ(设置(run / "vrnconfig.ini").取(文本键::ServerIP), 地址);
    截图(启动.主窗口.get(), "main_window_server_box");
}

// The window centred on its owner and kept above it (its transient parent is the owner's).
void 居中于(QWidget* 窗, QWidget* 主人) {
    EXPECT_LE((窗->geometry().center() - 主人->geometry().center()).manhattanLength(), 2)
        << 窗->windowTitle().toStdString();
    ASSERT_NE(窗->windowHandle(), nullptr);
    EXPECT_EQ(窗->windowHandle()->transientParent(), 主人->windowHandle())
        << 窗->windowTitle().toStdString();
}

// Both open over the main window, centred on it wherever it stands, and the settings window
// preselects the version chosen in the main window.
TEST_F(ProgramWiring, TheMainWindowOpensTheInstallerAndTheSettingsWindow) {
    for (const char* 名 : {"Alpha", "Beta"}) {
        const std::string 目录 = run / (std::string(".minecraft/versions/") + 名);
        std::filesystem::create_directories(目录);
        std::ofstream(目录 + "/" + 名 + ".json") << "{}";
    }
    打开();
    启动窗口* 主 = 启动.主窗口.get();
    主->move(40, 60);
    主->刷新版本列表();
    auto* 版本 = 找<QComboBox>("游戏版本");
    ASSERT_GE(版本->findText(QStringLiteral("Beta")), 1);
    版本->setCurrentIndex(版本->findText(QStringLiteral("Beta")));

    找<QPushButton>("下载游戏")->click();
    QWidget* 安装 = nullptr;
    ASSERT_TRUE(
        等待直到([&] { return (安装 = 顶层窗口(QStringLiteral("OrvLauncher - 游戏下载"))); }));
    居中于(安装, 主);
    安装->findChild<QPushButton*>(QStringLiteral("按钮_关闭"))->click();
    EXPECT_TRUE(
        等待直到([&] { return !顶层窗口(QStringLiteral("OrvLauncher - 游戏下载")); }, 10000));

    // The settings window is modal: it is looked at and closed from the event loop it runs.
    bool 见到设置 = false;
    std::string 预选;
    QTimer 巡视;
    QObject::connect(&巡视, &QTimer::timeout, [&] {
        QWidget* 设置窗 = 顶层窗口(QStringLiteral("OrvLauncher - 设置"));
        if (!设置窗 || 见到设置) return;
        见到设置 = true;
        居中于(设置窗, 主);
        预选 =
            设置窗->findChild<QComboBox*>(QStringLiteral("游戏版本1"))->currentText().toStdString();
        设置窗->findChild<QPushButton*>(QStringLiteral("按钮_关闭"))->click();
    });
    巡视.start(20);
    找<QPushButton>("按钮_设置")->click();
    巡视.stop();
    EXPECT_TRUE(见到设置);
    EXPECT_EQ(预选, "Beta");
}

}  // namespace
}  // namespace orv::ui::test
#endif
