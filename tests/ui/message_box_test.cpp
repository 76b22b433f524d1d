/*
 * Drives the skinned message box in two ways: built directly as 皮肤信息框, so that its parts can be
 * read and clicked, and through 显示信息框, which returns only once the box has its answer. That answer
 * comes from a scripted responder, from a timer that clicks during the wait, or from the
 * countdown. The last test asks from worker threads, whose questions need the UI thread to go on
 * running events.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <thread>

#include "ui/message_box.h"
#include "ui/support/label_fit.h"
#include "ui/support/screenshot.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_wait.h"
#include "ui/ui_thread.h"

namespace orv::ui {
namespace {

using test::脚本回答;
using test::脚本应答器;

信息框参数 更新问题() {
    return {.标题 = "更新 :",
            .图标 = 信息框图标::询问,
            .文本 = "发现新版本启动器,前往BBS发布帖更新?",
            .按钮 = {"是", "否"},
            .复选框 = "不再提示",
            .倒计时秒 = 0,
            .默认按钮 = 1};
}

TEST(MessageBox, ShowsItsPartsAndAnswersByButtonAndCheckBox) {
    皮肤信息框 框(更新问题(), nullptr);
    EXPECT_EQ(框.windowTitle().toStdString(), "更新 :");
    EXPECT_EQ(框.findChild<QLabel*>("文本")->text().toStdString(),
              "发现新版本启动器,前往BBS发布帖更新?");
    EXPECT_EQ(框.findChild<QPushButton*>("按钮2")->text().toStdString(), "否");
    框.show();
    test::截图(&框, "message_box_question");
    EXPECT_EQ(test::放不下的文字(&框), std::vector<std::string>{});
    框.hide();

    // The expected value is the button's number, negated when the check box is ticked: button 2
    // gives 2 unticked and -2 ticked.
    struct 情形 {
        脚本回答 回答;
        int 返回值;
    } 表[] = {{{1, false}, 1}, {{2, false}, 2}, {{1, true}, -1}, {{2, true}, -2}};
    for (const auto& 例 : 表) {
        脚本应答器 应答器({例.回答});
        EXPECT_EQ(信息框返回值(显示信息框(nullptr, 更新问题())), 例.返回值);
        ASSERT_EQ(应答器.次数(), 1u);
        EXPECT_EQ(应答器.见到的()[0].标题, "更新 :");
    }
}

// A box is centred on the window it belongs to, wherever that stands, also when its owner is
// a control inside that window, and it is kept above it (transient for it).
TEST(MessageBox, IsCentredOnAndKeptAboveItsOwnersWindow) {
    窗口外观 外观;
    外观.标题 = QStringLiteral("owner");
    外观.客户区 = QSize(720, 450);
    皮肤窗口 主窗(外观);
    auto* 控件 = new QLabel(QStringLiteral("x"), &主窗);
    // Far from the window's middle (about 360, 225), so a box centred on the control instead of on
    // its window would miss by hundreds of pixels.
    控件->setGeometry(600, 400, 20, 20);
    for (QPoint 位置 : {QPoint(0, 0), QPoint(70, 120)}) {  // on an 800 × 600 screen
        主窗.move(位置);
        主窗.show();
        for (QWidget* 主人 : {static_cast<QWidget*>(&主窗), static_cast<QWidget*>(控件)}) {
            QRect 框位置;
            QWindow* 框的主人 = nullptr;
            // 显示信息框 holds this thread until the box is answered, so the looking has to happen
            // during that wait; the click on 按钮1 is what ends it.
            QTimer 看;
            QObject::connect(&看, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* 框 = dynamic_cast<皮肤信息框*>(w); 框 && 框->isVisible()) {
                        框位置 = 框->geometry();
                        框的主人 = 框->windowHandle()->transientParent();
                        框->findChild<QPushButton*>("按钮1")->click();
                    }
            });
            看.start(20);
            显示信息框(主人, 更新问题());
            EXPECT_LE((框位置.center() - 主窗.geometry().center()).manhattanLength(), 2)
                << 位置.x() << " " << 主人->objectName().toStdString();
            EXPECT_EQ(框的主人, 主窗.windowHandle());
        }
    }
}

TEST(MessageBox, CountdownAnswersTheDefaultButtonByItself) {
    信息框参数 参数{.标题 = "提示 :",
                    .文本 = "即将继续",
                    .按钮 = {"确定", "取消"},
                    .复选框 = {},
                    .倒计时秒 = 1,
                    .默认按钮 = 2};
    皮肤信息框 框(参数, nullptr);
    // The seconds left are part of the default button's text even before the box is shown.
    EXPECT_EQ(框.findChild<QPushButton*>("按钮2")->text().toStdString(), "取消 (1)");
    EXPECT_EQ(显示信息框(nullptr, 参数).按钮, 2);
}

TEST(MessageBox, TheFrameCloseButtonAnswersTheLastButton) {
    信息框参数 参数{.标题 = "提示 :",
                    .文本 = "中断?",
                    .按钮 = {"中断下载", "继续下载"},
                    .复选框 = {},
                    .倒计时秒 = 0,
                    .默认按钮 = 1};
    皮肤信息框 框(参数, nullptr);
    框.show();
    框.findChild<QPushButton*>("关闭")->click();
    ASSERT_TRUE(test::等待直到([&] { return !框.isVisible(); }));
    // The default here is button 1, so the 2 comes from the last button and not from the default.
    EXPECT_EQ(框.结果().按钮, 2);
}

// A worker's question blocks it until the box on the UI thread is answered; a stop request
// frees it when nobody answers.
TEST(MessageBox, AWorkerWaitsForTheAnswerOrForItsStopRequest) {
    QObject 上下文;
    脚本应答器 应答器({{1, false}});
    int 答 = 0;
    std::thread 工人([&] {
        答 = 在界面线程等待<int>(&上下文, [] { return 显示信息框(nullptr, 更新问题()).按钮; });
    });
    EXPECT_TRUE(test::等待直到([&] { return 应答器.次数() == 1; }));
    // join() keeps the UI thread from running events, so the box must be finished before it;
    // otherwise each thread could wait for the other.
    test::运行事件(300);
    工人.join();
    EXPECT_EQ(答, 1);

    std::stop_source 停止;
    std::atomic<int> 未答 = 0;
    std::thread 等待者([&] {
        // A 7 would mean that the call ran after all; -9 is what the wait returns when it is
        // stopped.
        未答 = 在界面线程等待<int>(
            &上下文, [] { return 7; }, 停止.get_token(), -9);
    });
    停止.request_stop();  // the UI thread is busy here, so only the stop can end the wait
    等待者.join();
    EXPECT_EQ(未答, -9);
    // Lets anything the abandoned call left queued run while 上下文 still exists.
    test::运行事件(50);
}

}  // namespace
}  // namespace orv::ui
