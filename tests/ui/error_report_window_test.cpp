/*
 * Exercises the error-report window at two levels. The first two tests build it in this process
 * from a fixed sample and a temporary run folder, reach its controls by object name, and pass a
 * callback that stands in for the restart. The last test runs a separate probe program from its
 * own run folder, waits for it and the process it leaves behind, then checks the text file they
 * wrote there.
 */
#include "ui/error_report_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

#include "platform/files.h"
#include "support/adopted_children.h"
#include "support/temp_folder.h"
#include "support/text_encoding.h"
#include "ui/support/label_fit.h"
#include "ui/support/screenshot.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_wait.h"

namespace orv::ui {
namespace {

using orv::test::TempFolder;

错误报告内容 样例() {
    return {
        "警告:程序发生错误\r\n错误代码:11 (SIGSEGV/SEGV_MAPERR)\r\n错误信息:访问无效内存\r\n"
        "发生位置:0x000055D4C3A01234\r\n相对地址:[orvlauncher+0x1234]\r\n尝试的操作：写入\r\n"
        "目标地址:0x0000000000000010\r\nCallStack:\r\nOrvLauncher.公用集.全局_错误处理\r\n"
        "OrvLauncher.启动窗口.启动游戏线程\r\n附属信息：线程 4242 | 进程 4240 | 版本 0.1\r\n",
        "OrvLauncher 0.1",
        "Debian GNU/Linux 12 (bookworm) Linux 6.1.0-18-amd64 | 语言区域:zh_CN.UTF-8 | "
        "时区:Asia/Shanghai"
        " | 用户名:steve | 主目录:/home/steve | 处理器:AMD Ryzen 5 3600 | 处理器数:12 | 架构:x86_64"
        " | 物理内存:16000 MB | 可用内存:8000 MB | 桌面:GNOME wayland",
        "[dedevodived]\r\n玩家名字=Steve\r\n最大内存=4096\r\n[nide8auth]\r\n启用=真\r\nTokenA=*****"
        "***\r\n"
        "TokenC=********\r\n"};
}

// Looks a control up by object name and tries the three types in turn. qobject_cast gives null for
// a null pointer, so a missing child, like one of another type, ends at the marker text and the
// comparison fails with the name shown.
std::string 文本(QWidget* 窗口, const char* 名字) {
    QObject* c = 窗口->findChild<QObject*>(QString::fromUtf8(名字));
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text().toStdString();
    if (auto* e = qobject_cast<QPlainTextEdit*>(c)) return e->toPlainText().toStdString();
    if (auto* b = qobject_cast<QPushButton*>(c)) return b->text().toStdString();
    return "<missing " + std::string(名字) + ">";
}

TEST(ErrorReportWindow, ShowsItsControlsAndCannotBeDragged) {
    TempFolder run;
    错误报告窗口 窗口(样例(), run.path(), {}, [] { return true; });
    EXPECT_EQ(窗口.windowTitle().toStdString(), "OrvLauncher - 错误报告");
    EXPECT_EQ(窗口.size(), QSize(720, 450));
    EXPECT_EQ(文本(&窗口, "标签EX1"),
              "OrvLauncher 遇到错误，需要重新启动。\n我们只收集某些错误信息，你可以选择反馈");
    EXPECT_EQ(文本(&窗口, "标签EX2"), "OrvLauncher 0.1");
    EXPECT_NE(文本(&窗口, "编辑框EX1").find("OrvLauncher.启动窗口.启动游戏线程"),
              std::string::npos);
    // The system description has no line breaks, so the box can be compared whole. The report and
    // settings use \r\n, which a QPlainTextEdit hands back as \n, so those boxes are searched for
    // a piece of one line.
    EXPECT_EQ(文本(&窗口, "编辑框EX3"), 样例().系统描述);
    EXPECT_NE(文本(&窗口, "编辑框EX4").find("TokenA=********"), std::string::npos);
    EXPECT_EQ(文本(&窗口, "按钮EX2"), "导出错误信息并反馈");
    EXPECT_EQ(文本(&窗口, "按钮EX1"), "重新启动");
    ASSERT_NE(窗口.findChild<QPushButton*>("按钮_关闭"), nullptr);
    窗口.show();
    test::截图(&窗口, "error_report_window");
    EXPECT_EQ(test::放不下的文字(&窗口), std::vector<std::string>{});

    const QPoint 原位 = 窗口.pos();
    QPointF 按下(300, 260), 移到(420, 330);
    // A left-button drag of 120 by 70 pixels. Both global positions are taken from the window's
    // place at that moment, so a draggable window would end up away from 原位.
    QMouseEvent 按(QEvent::MouseButtonPress, 按下, 窗口.mapToGlobal(按下), Qt::LeftButton,
                   Qt::LeftButton, {});
    QCoreApplication::sendEvent(&窗口, &按);
    QMouseEvent 移(QEvent::MouseMove, 移到, 窗口.mapToGlobal(移到), Qt::NoButton, Qt::LeftButton,
                   {});
    QCoreApplication::sendEvent(&窗口, &移);
    test::运行事件(50);
    EXPECT_EQ(窗口.pos(), 原位);
}

// The export writes what the boxes hold now (edited here) and thanks the user; the restart
// starts the program and ends the window; the frame's close button ends it too.
TEST(ErrorReportWindow, ExportsWhatTheBoxesHoldRestartsAndCloses) {
    TempFolder run;
    // Declared outside the inner scope because the callbacks of both windows hold it by reference.
    int 重启次数 = 0;
    {
        错误报告窗口 窗口(样例(), run.path(), {}, [&] { return ++重启次数 > 0; });
        窗口.findChild<QPlainTextEdit*>("编辑框EX4")->setPlainText("玩家名字=Alex\n");
        窗口.show();
        // Has to exist before the click, since the message box is expected to be answered by the
        // time click() returns.
        test::脚本应答器 应答器({{1, false}});
        窗口.findChild<QPushButton*>("按钮EX2")->click();
        ASSERT_EQ(应答器.次数(), 1u);
        EXPECT_EQ(应答器.见到的()[0].标题, "提示 :");
        EXPECT_EQ(应答器.见到的()[0].文本,
                  "感谢您的反馈! 已导出日志到 " + run.path() +
                      "/OrvLauncher错误日志.txt 请您回复遇到问题时的信息并附上错误日志");
        // Just the settings differ from the sample, so the export must take the edited box and
        // still give the other parts unchanged.
        错误报告内容 期望 = 样例();
        期望.设置 = "玩家名字=Alex\n";
        EXPECT_EQ(platform::read_file(run / "OrvLauncher错误日志.txt"), 错误报告_导出字节(期望));

        窗口.findChild<QPushButton*>("按钮EX1")->click();
        ASSERT_TRUE(test::等待直到([&] { return !窗口.isVisible(); }));
        EXPECT_EQ(窗口.result(), 错误报告窗口::重新启动);
        EXPECT_EQ(重启次数, 1);
    }
    // A fresh window on the same counter: closing it must leave the count at 1.
    错误报告窗口 窗口(样例(), run.path(), {}, [&] { return ++重启次数 > 0; });
    窗口.show();
    窗口.findChild<QPushButton*>("按钮_关闭")->click();
    ASSERT_TRUE(test::等待直到([&] { return !窗口.isVisible(); }));
    EXPECT_EQ(窗口.result(), 错误报告窗口::关闭);
    EXPECT_EQ(重启次数, 1);
}

// The whole road: a failed program starts its copy with "-error", which shows the error-report
// window and nothing else, filled from the run folder (with a space in its path).
TEST(ErrorReportWindow, AFailedProgramComesBackAsTheErrorReportWindowOnly) {
    // Must come before the probe runs: its copy outlives it, and this process can wait for that
    // copy only after adopting it.
    ASSERT_TRUE(orv::test::adopt_orphans());
    TempFolder temp;
    const std::string run = temp / "run folder", probe = run + "/orv ui probe";
    std::filesystem::create_directories(run);
    std::filesystem::copy_file(ORV_CRASH_PROBE_UI, probe);
    platform::write_file_atomic(run + "/vrnconfig.ini",
                                support::utf8_to_gbk("[nide8auth]\r\nTokenA=clear-token\r\n"));
    EXPECT_EQ(orv::test::run_to_end({probe, "go"}, temp / "output.txt"), 0);
    // Waits for the copy to end, so shown.txt is complete before it is read.
    EXPECT_EQ(orv::test::wait_for_any_child(), 0);
    EXPECT_FALSE(orv::test::any_child_left());
    std::string shown = platform::read_file(run + "/shown.txt").value_or("");
    EXPECT_TRUE(
        shown.starts_with("window: OrvLauncher - 错误报告\n编辑框EX1:\n警告:程序发生错误\n"))
        << shown;
    EXPECT_NE(
        shown.find("CallStack:\nOrvLauncher.公用集.全局_错误处理\nOrvLauncher.探针.工作线程\n"),
        std::string::npos)
        << shown;
    // The token written above has 11 characters but shows as 8 asterisks, so the mask does not
    // follow its length.
    EXPECT_NE(shown.find("编辑框EX4:\n[nide8auth]\nTokenA=********\n"), std::string::npos) << shown;
}

}  // namespace
}  // namespace orv::ui
