// The program orvlauncher itself: without a display it says so and ends; on a display it opens
// its main window on the run folder ORVLAUNCHER_DIR names.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "platform/files.h"
#include "startup/settings.h"
#include "support/temp_folder.h"

namespace orv::ui {
namespace {

// 退出码 stays -1 when the program hangs or crashes, which keeps both apart from the 0 and 1 the
// tests expect.
struct 运行结果 {
    int 退出码 = -1;
    QString 标准输出, 标准错误;
};

运行结果 运行程序(const QProcessEnvironment& 环境) {
    QProcess 程序;
    程序.setProcessEnvironment(环境);
    程序.start(QStringLiteral(ORV_LAUNCHER_BIN), {});
    运行结果 结果;
    // A program still running after 60 seconds is killed, and the second wait lets the process
    // finish before 程序 is destroyed. The texts stay empty then.
    if (!程序.waitForFinished(60000)) {
        程序.kill();
        程序.waitForFinished(5000);
        return 结果;
    }
    // exitCode() means nothing after a crash, so a crash is reported as -1.
    结果.退出码 = 程序.exitStatus() == QProcess::NormalExit ? 程序.exitCode() : -1;
    结果.标准输出 = QString::fromUtf8(程序.readAllStandardOutput());
    结果.标准错误 = QString::fromUtf8(程序.readAllStandardError());
    return 结果;
}

// Removes the variables through which Qt would find a display or a platform plugin, so the result
// doesn't depend on the machine running the test. A test that wants a platform inserts it
// afterwards.
QProcessEnvironment 无显示环境() {
    auto 环境 = QProcessEnvironment::systemEnvironment();
    for (const char* 名字 : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        环境.remove(QString::fromLatin1(名字));
    return 环境;
}

TEST(Program, WithoutADisplayItSaysSoInOneLineAndEnds) {
    orv::test::TempFolder run;
    auto 环境 = 无显示环境();
    环境.insert(QStringLiteral("ORVLAUNCHER_DIR"), QString::fromStdString(run.path()));
    const auto 结果 = 运行程序(环境);
    EXPECT_EQ(结果.退出码, 1);
    const QStringList 行 = 结果.标准错误.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(行.size(), 1) << 结果.标准错误.toStdString();
    EXPECT_TRUE(行[0].contains(QStringLiteral("没有图形显示"))) << 行[0].toStdString();
    // The program must give up before it creates a settings file in the run folder.
    EXPECT_FALSE(platform::file_exists(run / "vrnconfig.ini"));
}

TEST(Program, OpensItsMainWindowOnTheRunFolder) {
    orv::test::TempFolder run;
    run.write("endpoints.ini", "[endpoints]\r\nupdate-host=http://127.0.0.1:1\r\n");
    设置 配置(run / "vrnconfig.ini");
    配置.置(文本键::玩家名字, "Steve");
    配置.置(文本键::最大内存, "1024");
    配置.置(文本键::JAVA路径, "/usr/bin/java");
    auto 环境 = 无显示环境();
    环境.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    环境.insert(QStringLiteral("ORVLAUNCHER_DIR"), QString::fromStdString(run.path()));
    // With this value the test expects one line on standard output and an exit code of 0, so
    // nobody has to close the window.
    环境.insert(QStringLiteral("ORVLAUNCHER_REPORT_SHOWN"), QStringLiteral("exit"));
    const auto 结果 = 运行程序(环境);
    EXPECT_EQ(结果.退出码, 0) << 结果.标准错误.toStdString();
    EXPECT_EQ(结果.标准输出.toStdString(), "orvlauncher: main window shown\n");
    EXPECT_EQ(配置.取(文本键::最大内存), "1024");  // nothing missing: nothing rewritten
}

}  // namespace
}  // namespace orv::ui
