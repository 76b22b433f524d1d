/*
 * Drives the real main window through its controls and checks what the player would see, what
 * lands in the settings file and what the recorded wiring was asked to do. Settings are written
 * before a window opens, and they outlast it in the run folder, so a test can close one window and
 * open another to play the next start. Controls are found by object name. Message boxes are
 * answered by a scripted responder, which has to exist before the step that raises the box. The
 * update check and the end of the program arrive through the event loop, so tests wait for them.
 */
#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>

#include "orv_version.h"
#include "platform/files.h"
#include "support/loopback_mirror.h"
#include "ui/main_window_fixture.h"
#include "ui/open_external.h"
#include "ui/support/label_fit.h"
#include "ui/support/screenshot.h"
#include "ui/support/scripted_responder.h"

namespace orv::ui::test {
namespace {

// Labels have no click(), so the press is sent to the widget directly. sendEvent returns only
// after the widget has handled it, which lets a caller check the immediate effect on the next
// line.
void 左键按下(QWidget* 控件) {
    QMouseEvent 按下(QEvent::MouseButtonPress, QPointF(5, 5), 控件->mapToGlobal(QPointF(5, 5)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(控件, &按下);
}

using MainWindow = 主窗口夹具;

// The table gives each direct child's place in window coordinates; isVisible() also depends on the
// window being shown, which the fixture does.
TEST_F(MainWindow, ControlsStandWhereTheDesignPutsThem) {
    安装版本("1.12.2");
    安装版本("demo-1.0-forge");
    配置().置(文本键::版本, "demo-1.0-forge");
    auto& w = 打开窗口();
    EXPECT_EQ(w.windowTitle().toStdString(), "OrvLauncher - VRN");
    EXPECT_EQ(w.size(), QSize(720, 450));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    struct 控件 {
        const char* 名字;
        QRect 位置;
        const char* 文字;  // nullptr: not a text control
        bool 可见;
    } 表[] = {
        {"bg", {0, 0, 720, 450}, nullptr, true},
        {"按钮_换肤", {623, 0, 29, 20}, nullptr, true},
        {"按钮_最小化", {651, 0, 29, 20}, nullptr, true},
        {"关闭_按钮", {679, 0, 39, 20}, nullptr, true},
        {"服务器分组框", {40, 278, 320, 143}, nullptr, false},
        {"按钮_启动", {397, 287, 180, 88}, "开始游戏", true},
        {"游戏版本", {397, 384, 180, 32}, nullptr, true},
        {"调试标签", {415, 286, 144, 25}, "调试模式", false},
        {"启动进度", {415, 352, 144, 25}, "正在准备启动", false},
        {"下载游戏", {584, 287, 100, 40}, "下载游戏", true},
        {"按钮_设置", {584, 335, 100, 40}, "设置", true},
        {"按钮EX1", {584, 383, 100, 32}, "打开目录", true},
        {"更新EX", {156, 425, 104, 24}, "点击检查更新", true},
        {"版本号", {260, 425, 48, 24}, 启动器版本数字, true},
    };
    for (const auto& c : 表) {
        auto* 件 = 找<QWidget>(c.名字);
        ASSERT_TRUE(件) << c.名字;
        EXPECT_EQ(件->parentWidget(), &w) << c.名字;
        EXPECT_EQ(件->geometry(), c.位置) << c.名字;
        EXPECT_EQ(件->isVisible(), c.可见) << c.名字;
        // The update label is left out of the text check because the automatic check may already
        // have replaced its first text.
        if (c.文字 && std::string(c.名字) != "更新EX") {
            EXPECT_EQ(文字(c.名字), c.文字);
        }
    }
    auto* 框 = 找<QGroupBox>("服务器分组框");
    EXPECT_EQ(框->title().toStdString(), "服务器状态");
    // These places are relative to the group box, not the window. The box is hidden here, so only
    // geometry is checked.
    for (auto [名字, 位置] : {std::pair{"服务器图标", QRect(10, 38, 65, 65)},
                              {"人数", QRect(89, 16, 150, 25)},
                              {"延迟", QRect(179, 16, 119, 25)},
                              {"motd", QRect(87, 42, 222, 86)}}) {
        auto* 件 = 框->findChild<QLabel*>(QString::fromUtf8(名字));
        ASSERT_TRUE(件) << 名字;
        EXPECT_EQ(件->geometry(), 位置) << 名字;
    }
    auto* 版本 = 找<QComboBox>("游戏版本");
    EXPECT_EQ(版本->count(), 2);
    EXPECT_EQ(版本->currentText().toStdString(), "demo-1.0-forge");
    // The settings and installer windows are not wired in here: their buttons wait for them.
    EXPECT_FALSE(找<QPushButton>("按钮_设置")->isEnabled());
    EXPECT_FALSE(找<QPushButton>("下载游戏")->isEnabled());
    // Waiting for the verdict keeps the screenshot from catching the label halfway through the
    // check.
    ASSERT_TRUE(等更新标签());
    截图(&w, "main_window");
}

TEST_F(MainWindow, DebugModeShowsTheDebugLabel) {
    配置().置(开关键::调试模式, true);
    auto& w = 打开窗口();
    EXPECT_TRUE(找<QLabel>("调试标签")->isVisible());
    EXPECT_TRUE(w.调试模式());
    // The label lies on the start button without taking its presses.
    EXPECT_TRUE(找<QLabel>("调试标签")->testAttribute(Qt::WA_TransparentForMouseEvents));
    截图(&w, "main_window_debug");
}

TEST_F(MainWindow, PreselectionTakesTheLaterOfTwoEqualEntries) {
    // A version folder named like the legacy entry lists that name twice.
    安装版本("1.5及以前的版本");
    安装版本("1.8.9");
    安装旧版();
    配置().置(文本键::版本, "1.5及以前的版本");
    打开窗口();
    auto* 版本 = 找<QComboBox>("游戏版本");
    ASSERT_EQ(版本->count(), 3);
    // The legacy entry comes after the version folders, so of the two equal names it is the one at
    // index 2.
    EXPECT_EQ(版本->currentIndex(), 2);
    窗口.reset();

    配置().置(文本键::版本, "1.7.10");  // no longer installed: the list's own first entry
    打开窗口();
    EXPECT_EQ(找<QComboBox>("游戏版本")->currentIndex(), 0);
}

TEST_F(MainWindow, RandomBackgroundComesFromThePictureFiles) {
    QImage 红(32, 20, QImage::Format_RGB32);
    红.fill(Qt::red);
    // A folder whose name ends like a picture must stay out of the list.
    platform::make_folders(run / "启动器背景/d.jpg");
    ASSERT_TRUE(红.save(QString::fromStdString(run / "启动器背景/A.JPG"), "JPG"));
    ASSERT_TRUE(红.save(QString::fromStdString(run / "启动器背景/b.Png"), "PNG"));
    run.write("启动器背景/c.txt", "not a picture");
    配置().置(开关键::随机背景, true);
    auto& w = 打开窗口();
    auto 表 = w.背景图片表();
    std::sort(表.begin(), 表.end());
    EXPECT_EQ(表, (std::vector<std::string>{"A.JPG", "b.Png"}));
    const QImage 背景 = 找<QLabel>("bg")->pixmap().toImage();
    // The label holds the picture at its own 32 by 20 size, which tells it apart from the 720 by
    // 450 default checked below.
    EXPECT_EQ(背景.size(), QSize(32, 20));
    // Either file may have been drawn, and JPEG is lossy, so the red only has to be strong, not
    // exactly 255.
    EXPECT_GT(qRed(背景.pixel(16, 10)), 200);
    窗口.reset();

    配置().置(开关键::随机背景, false);
    打开窗口();
    EXPECT_TRUE(窗口->背景图片表().empty());
    EXPECT_EQ(找<QLabel>("bg")->pixmap().size(), QSize(720, 450));
}

// Points the update check at a local server instead of the closed port. The base SetUp has to run
// first, as it would otherwise overwrite the host. TearDown closes the window before the server
// member is destroyed.
class UpdateCheck : public 主窗口夹具 {
  protected:
    void SetUp() override {
        主窗口夹具::SetUp();
        状态.端点.update_host = 更新站.base();
    }
    orv::test::LoopbackMirror 更新站;
};

// Three starts share one settings file: the first declines, the second declines with the tick, the
// third shows what the tick changed. In a scripted answer the number is the button counted from
// one, so 2 is "否", and the flag is the tick box.
TEST_F(UpdateCheck, ANewerVersionIsOfferedAndNotRemindedAfterTheTick) {
    更新站.put("/newver.ini", "235\r\n");
    {
        脚本应答器 应答器({{2, false}});  // "否": asked again at the next start
        打开窗口();
        ASSERT_TRUE(等更新标签());
        EXPECT_EQ(文字("更新EX"), "发现新版本");
        ASSERT_TRUE(等待直到([&] { return 应答器.次数() == 1; }));
        const auto 见到 = 应答器.见到的()[0];
        EXPECT_EQ(见到.标题, "更新 :");
        EXPECT_EQ(见到.文本, "发现新版本启动器,前往BBS发布帖更新?");
        EXPECT_EQ(见到.按钮, (std::vector<std::string>{"是", "否"}));
        窗口.reset();
        // A plain "否" stores nothing, which is why the next start asks again.
        EXPECT_EQ(配置().取(文本键::更新信息), "");
    }
    {
        脚本应答器 应答器({{2, true}});  // "不再提示" ticked
        打开窗口();
        // The server sends "235\r\n", but the stored text is "235" without the line end; later
        // checks compare against this form.
        ASSERT_TRUE(等待直到([&] { return 配置().取(文本键::更新信息) == "235"; }, 15000));
        窗口.reset();
    }
    {
        脚本应答器 应答器({{2, false}});
        打开窗口();
        ASSERT_TRUE(等更新标签());
        EXPECT_EQ(文字("更新EX"), "发现新版本");
        // Nothing signals that a box will not come, so the test gives a late one 300 ms to appear.
        运行事件(300);
        EXPECT_EQ(应答器.次数(), 0u);  // dismissed: the automatic check stays silent
        左键按下(找<QLabel>("更新EX"));
        // The label changes within the press itself, before any answer from the server.
        EXPECT_EQ(文字("更新EX"), "正在检查更新...");
        ASSERT_TRUE(等待直到([&] { return 应答器.次数() == 1; }, 15000));  // a press asks again
        ASSERT_TRUE(等待直到([&] { return 文字("更新EX") == "发现新版本"; }));
    }
    EXPECT_TRUE(记录.结束().empty());
}

TEST_F(UpdateCheck, YesOpensTheReleasePageAndEndsTheProgram) {
    更新站.put("/newver.ini", "300");
    状态.端点.release_thread = "https://example.invalid/thread";
    脚本应答器 应答器({{1, false}});
    打开窗口();
    // The end is the event to wait for; the opened page is read only after that.
    ASSERT_TRUE(等待直到([&] { return !记录.结束().empty(); }, 15000));
    EXPECT_EQ(记录.结束(), std::vector<int>{0});
    EXPECT_EQ(记录.打开的(), std::vector<std::string>{"https://example.invalid/thread"});
}

// The same version reads as up to date; a host that cannot be reached says the check failed
// (it must never claim the launcher is current), whether automatic or pressed.
TEST_F(UpdateCheck, TheSameVersionIsUpToDateAndAnUnreachableHostIsAFailedCheck) {
    更新站.put("/newver.ini", "234");
    更新站.put("/empty/newver.ini", "");
    const struct {
        std::string 主机;
        const char* 标签;
    } 表[] = {
        {更新站.base(), "已是最新版本"},
        {kClosedHost, "检查更新失败"},
        {更新站.base() + "/missing", "检查更新失败"},  // 404
        {更新站.base() + "/empty", "检查更新失败"},
    };
    for (const auto& 例 : 表) {
        for (bool 手动 : {false, true}) {
            状态.端点.update_host = 例.主机;
            // No answers are scripted because none of these cases may raise a box; the count below
            // proves it.
            脚本应答器 应答器;
            auto& w = 打开窗口();
            ASSERT_TRUE(等更新标签()) << 例.主机;
            // The automatic verdict is awaited first, so the pressed check starts from a finished
            // one.
            if (手动) {
                w.手动检查更新();
                ASSERT_TRUE(等待直到([&] { return 文字("更新EX") == 例.标签; })) << 例.主机;
            }
            EXPECT_EQ(文字("更新EX"), 例.标签) << 例.主机;
            运行事件(200);
            EXPECT_EQ(应答器.次数(), 0u);
            窗口.reset();
        }
    }
}

// Every text fits its control and keeps apart from its neighbour, in the fonts drawn.
TEST_F(MainWindow, EveryTextFits) {
    auto& w = 打开窗口();
    // Comparing with an empty list makes a failure print the texts that do not fit.
    EXPECT_EQ(放不下的文字(&w), std::vector<std::string>{});
}

// The skin button ends the program: it asks first, and "否" leaves everything as it was.
TEST_F(MainWindow, SkinButtonAsksThenWritesTheMinimalModeAndEnds) {
    打开窗口();
    {
        脚本应答器 应答器({{2, false}});
        找<QPushButton>("按钮_换肤")->click();
        // No wait is needed: the box is modal, so click() returns once it has been answered.
        ASSERT_EQ(应答器.次数(), 1u);
        EXPECT_EQ(应答器.见到的()[0].按钮, (std::vector<std::string>{"是 ", "否"}));
        EXPECT_FALSE(配置().取(开关键::极简模式));
        EXPECT_TRUE(记录.结束().empty());
        EXPECT_TRUE(窗口->isVisible());
    }
    脚本应答器 应答器({{1, false}});
    找<QPushButton>("按钮_换肤")->click();
    EXPECT_EQ(应答器.次数(), 1u);
    EXPECT_TRUE(配置().取(开关键::极简模式));
    EXPECT_EQ(记录.结束(), std::vector<int>{0});
}

// Back from the tray (or from the task bar where there is no tray) the window stands where it
// stood.
TEST_F(MainWindow, ComesBackFromTheTrayWhereItWas) {
    auto& w = 打开窗口();
    w.move(123, 87);
    // Read back after the move, so the comparison uses the place the window really took.
    const QPoint 原处 = w.pos();
    for (bool 经显示主窗口 : {false, true}) {
        w.进入托盘();
        运行事件(50);
        w.move(0, 0);  // a window manager placing the hidden window anew
        // Both ways back must restore the place: first leaving the tray, then showing the main
        // window.
        经显示主窗口 ? w.显示主窗口() : w.离开托盘();
        运行事件(50);
        EXPECT_EQ(w.pos(), 原处) << 经显示主窗口;
    }
}

TEST_F(MainWindow, CloseButtonAndTrayExitEndTheProgram) {
    auto& w = 打开窗口();
    找<QPushButton>("关闭_按钮")->click();
    ASSERT_TRUE(等待直到([&] { return !记录.结束().empty(); }));
    EXPECT_EQ(记录.结束(), std::vector<int>{0});
    EXPECT_FALSE(w.isVisible());
    窗口.reset();
    // The record outlives the window. Left in place, the old code would satisfy the next wait at
    // once and hide an exit that never came.
    记录.结束码.clear();

    打开窗口();
    auto* 菜单 = 找<QMenu>("托盘菜单");
    ASSERT_TRUE(菜单);
    ASSERT_EQ(菜单->actions().size(), 1);
    EXPECT_EQ(菜单->actions()[0]->text().toStdString(), "退出");
    // Triggering the action directly exercises the exit even where no tray icon can be shown.
    菜单->actions()[0]->trigger();
    ASSERT_TRUE(等待直到([&] { return !记录.结束().empty(); }));
    EXPECT_EQ(记录.结束(), std::vector<int>{0});
    窗口.reset();
    记录.结束码.clear();

    // Closed from outside (the window manager): the same end.
    打开窗口().close();
    ASSERT_TRUE(等待直到([&] { return !记录.结束().empty(); }));
}

TEST_F(MainWindow, MinimiseAndTheTrayFallback) {
    auto& w = 打开窗口();
    找<QPushButton>("按钮_最小化")->click();
    EXPECT_TRUE(w.isMinimized());
    // Leaving the tray also restores a window that was minimised by its button.
    w.离开托盘();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    // No tray on this platform: a running game minimises the window instead of hiding it.
    w.进入托盘();
    EXPECT_TRUE(w.isMinimized());
    w.离开托盘();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
}

TEST_F(MainWindow, OpenFolderHandsTheVersionOrLegacyFolderToTheDesktop) {
    安装版本("1.8.9");
    安装旧版();
    打开窗口();
    auto* 版本 = 找<QComboBox>("游戏版本");
    auto* 打开目录 = 找<QPushButton>("按钮EX1");
    版本->setCurrentIndex(0);
    打开目录->click();
    版本->setCurrentIndex(1);
    打开目录->click();
    // Row 0 is the version folder and row 1 the legacy entry, whose path keeps its trailing slash.
    EXPECT_EQ(记录.打开的(), (std::vector<std::string>{run / ".minecraft/versions/1.8.9",
                                                       run / ".minecraft/bin/"}));
    记录.可打开 = false;  // no xdg-open: the player is told
    脚本应答器 应答器;
    // The legacy row is still selected, so the message has to name the bin folder.
    打开目录->click();
    ASSERT_EQ(应答器.次数(), 1u);
    EXPECT_EQ(应答器.见到的()[0].文本, 外部打开失败说明(run / ".minecraft/bin/"));
}

TEST_F(MainWindow, AboutBoxAndTheStartButtonWithoutVersions) {
    打开窗口();
    脚本应答器 应答器;
    左键按下(找<QLabel>("感言"));
    ASSERT_EQ(应答器.次数(), 1u);
    const std::string 关于 = 应答器.见到的()[0].文本;
    EXPECT_NE(关于.find(std::string("OrvLauncher ") + 启动器版本文本), std::string::npos);
    // The contact line comes only from the build's setting, never a made-up one.
    EXPECT_EQ(关于.find("玩家交流") != std::string::npos, *玩家交流方式 != '\0') << 关于;

    // The run folder holds no version, so the press must stop at a message and leave the button
    // ready for another try. The same responder counts on, making this the second box.
    找<QPushButton>("按钮_启动")->click();
    ASSERT_EQ(应答器.次数(), 2u);
    EXPECT_EQ(应答器.见到的()[1].文本, "未读取到游戏,您可以点击下载游戏按钮下载。");
    EXPECT_TRUE(找<QPushButton>("按钮_启动")->isEnabled());
    EXPECT_EQ(文字("按钮_启动"), "开始游戏");
}

// Built by hand because the fixture's own wiring leaves both openers unset, and click() does
// nothing on a disabled button. The callbacks look up the window only when called, after it has
// been assigned, and record "?" if the owner passed is any other widget.
TEST_F(MainWindow, WiredWindowsOpenFromTheirButtons) {
    主窗口接线 w = 接线();
    std::vector<std::string> 打开;
    w.打开设置窗口 = [&](QWidget* 主人) {
        打开.push_back(主人 == 窗口.get() ? "设置" : "?");
        return true;
    };
    w.打开安装窗口 = [&](QWidget* 主人) { 打开.push_back(主人 == 窗口.get() ? "安装" : "?"); };
    窗口 = std::make_unique<启动窗口>(状态, w);
    找<QPushButton>("按钮_设置")->click();
    找<QPushButton>("下载游戏")->click();
    EXPECT_EQ(打开, (std::vector<std::string>{"设置", "安装"}));
}

}  // namespace
}  // namespace orv::ui::test
