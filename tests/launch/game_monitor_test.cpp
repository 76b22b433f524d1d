// The game monitor: failed start, normal end, crash reports in the shared and own folders.
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <thread>

#include "launch/game_monitor.h"
#include "launch/recording_ui.h"
#include "launch/waits.h"
#include "platform/files.h"
#include "support/temp_folder.h"

// Handed to posix_spawn below, so the shell and whatever it starts see the same environment as the
// test program.
extern char** environ;

namespace orv::launch {
namespace {

using namespace std::chrono_literals;

// The shell becomes a direct child of the test, so the monitor can wait for it and read its exit
// code. A failed spawn gives 0, the same value the tests use for a game that never started.
long spawn_sh(const std::string& script) {
    pid_t pid = 0;
    std::vector<std::string> args = {"/bin/sh", "-c", script};
    // posix_spawn wants writable pointers ended by a null one. They point into the strings of
    // `args`, which must therefore stay unchanged until the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

struct MonitorTest : ::testing::Test {
    test::TempFolder dir;
    test::RecordingUi ui;
    监视设置 设置;
    void SetUp() override {
        设置.运行目录 = dir.path();
        设置.游戏目录 = dir / ".minecraft";
        设置.当前版本 = "1.20";
        设置.轮询间隔 = 20ms;
    }
    // Starts a game that runs the script only after the monitor has taken its first count of
    // crash reports (it then shows "游戏正在运行"), so a report the game writes is always new.
    监视结果 run_game_after_first_count(const std::string& script) {
        std::string go = dir / "go";
        设置.游戏进程ID = spawn_sh("while [ ! -e '" + go + "' ]; do sleep 0.01; done; " + script);
        auto monitor = std::async(std::launch::async, [&] { return 启动提示(ui, 设置); });
        EXPECT_TRUE(test::wait_until([&] { return ui.有("进度:游戏正在运行"); }));
        dir.write("go", "");  // also on a failed wait, so the game and the monitor end
        return monitor.get();
    }
};

TEST_F(MonitorTest, NoProcessSaysTheStartFailedAndResetsTheButton) {
    设置.游戏进程ID = 0;
    auto r = 启动提示(ui, 设置);
    EXPECT_FALSE(r.已启动);
    // Comparing the whole record checks the order too, and that nothing else was shown.
    EXPECT_EQ(ui.记录,
              (std::vector<std::string>{"进度:检查启动状态", "显示主窗口", "信息框:游戏启动失败.",
                                        "按钮:启动游戏:1", "隐藏进度"}));
    EXPECT_FALSE(ui.有("进入托盘"));
}

TEST_F(MonitorTest, NoProcessInDebugModeOpensTheDebugLog) {
    设置.游戏进程ID = 0;
    设置.调试模式 = true;
    启动提示(ui, 设置);
    EXPECT_TRUE(ui.有("信息框:检测到游戏未启动,将打开调试日志."));
    EXPECT_TRUE(ui.有("打开:" + dir / "调试日志.txt"));
}

TEST_F(MonitorTest, NormalEndBringsTheWindowBackWithoutMessage) {
    // A code other than zero is not a crash by itself: with no new report the code 7 is passed on
    // and no message box appears.
    设置.游戏进程ID = spawn_sh("exit 7");
    auto r = 启动提示(ui, 设置);
    EXPECT_TRUE(r.已启动);
    EXPECT_EQ(r.退出码, 7);
    EXPECT_FALSE(r.崩溃);
    EXPECT_EQ(ui.记录, (std::vector<std::string>{"进度:检查启动状态", "进入托盘", "按钮:启动完成:0",
                                                 "进度:游戏正在运行", "按钮:启动游戏:1", "隐藏进度",
                                                 "离开托盘"}));
}

TEST_F(MonitorTest, CrashReportInSharedFolderIsReported) {
    dir.write(".minecraft/crash-reports/old.txt", "earlier crash");
    std::string folder = dir / ".minecraft/crash-reports";
    auto r = run_game_after_first_count("echo boom > '" + folder + "/crash-new.txt'; exit 1");
    EXPECT_TRUE(r.崩溃);
    EXPECT_EQ(r.退出码, 1);
    ASSERT_EQ(ui.信息框记录.size(), 1u);
    EXPECT_EQ(ui.信息框记录.back().文本, "游戏已崩溃，崩溃报告保存在 .minecraft/crash-reports");
    EXPECT_EQ(ui.信息框记录.back().标题, "提示 :");
}

TEST_F(MonitorTest, CrashReportInOwnFolderNamesThatFolder) {
    设置.隔离 = true;
    std::string folder = dir / ".minecraft/versions/1.20/crash-reports";
    auto r =
        run_game_after_first_count("mkdir -p '" + folder + "'; echo x > '" + folder + "/c.txt'");
    EXPECT_TRUE(r.崩溃);
    ASSERT_EQ(ui.信息框记录.size(), 1u);
    EXPECT_EQ(ui.信息框记录.back().文本,
              "游戏已崩溃，崩溃报告保存在 .minecraft/versions/1.20/crash-reports");
}

TEST_F(MonitorTest, CrashInDebugModeOpensTheLog) {
    设置.调试模式 = true;
    std::string folder = dir / ".minecraft/crash-reports";
    run_game_after_first_count("mkdir -p '" + folder + "'; echo x > '" + folder + "/c.txt'");
    EXPECT_TRUE(ui.有("信息框:检测到游戏崩溃,将打开调试日志."));
    EXPECT_TRUE(ui.有("打开:" + dir / "调试日志.txt"));
}

// A stale id (not a child of ours, e.g. after a debug launch) must not hold the launcher.
TEST_F(MonitorTest, ProcessThatIsNotOurChildCountsAsEnded) {
    // Process 1 exists as long as the system runs, yet this test can't wait for it as a child. The
    // monitor must take that as an end, with -1 for the unknown exit code.
    设置.游戏进程ID = 1;
    auto start = std::chrono::steady_clock::now();
    auto r = 启动提示(ui, 设置);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(ui.有("离开托盘"));
    EXPECT_EQ(r.退出码, -1);
}

// A game that never ends holds the monitor until the stop: then it returns at once and leaves
// the window as it was (the launcher is quitting; the game goes on).
TEST_F(MonitorTest, StopEndsTheWaitOnAGameThatNeverEnds) {
    // exec replaces the shell with sleep, so the id belongs to sleep itself and the kill at the
    // end leaves no process behind.
    long pid = spawn_sh("exec sleep 600");
    // Needed before the kill below: an id of 0 there would signal the test's own process group.
    ASSERT_GT(pid, 0);
    设置.游戏进程ID = pid;
    设置.轮询间隔 = 200ms;
    std::stop_source stop;
    auto monitor =
        std::async(std::launch::async, [&] { return 启动提示(ui, 设置, stop.get_token()); });
    // A future from std::async blocks in its destructor until the task ends. The guard is declared
    // later and so destroyed first, which lets a failed ASSERT below stop the monitor instead of
    // hanging on it.
    test::stop_on_exit guard{stop};
    ASSERT_TRUE(test::wait_until([&] { return ui.有("进度:游戏正在运行"); }));
    stop.request_stop();
    ASSERT_EQ(monitor.wait_for(5s), std::future_status::ready) << "the monitor did not stop";
    auto r = monitor.get();
    EXPECT_TRUE(r.已停止);
    EXPECT_FALSE(ui.有("离开托盘"));
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    // Collects the killed child, so it doesn't stay as a zombie.
    EXPECT_TRUE(ShellWait(pid, 5ms).has_value());
}

TEST(CrashCount, CountsOnlyTxtFiles) {
    test::TempFolder dir;
    std::string folder = 崩溃报告目录(dir / ".minecraft", "v", false);
    EXPECT_EQ(folder, dir / ".minecraft/crash-reports");
    EXPECT_EQ(崩溃报告目录(dir / ".minecraft", "v", true),
              dir / ".minecraft/versions/v/crash-reports");
    EXPECT_EQ(检查崩溃txt(folder), 0) << "missing folder";
    dir.write(".minecraft/crash-reports/a.txt", "");
    dir.write(".minecraft/crash-reports/b.txt", "");
    dir.write(".minecraft/crash-reports/c.log", "");
    // This makes d.txt a folder, so the ending alone is not enough to count. Of the four names
    // only a.txt and b.txt remain, and being empty doesn't exclude them.
    dir.write(".minecraft/crash-reports/d.txt/inner", "");
    EXPECT_EQ(检查崩溃txt(folder), 2);
}

TEST(TitleThread, EndsAtOnceWithoutTitleOrWhenStopped) {
    // Each thread below is given 60 seconds, and leaving its block requests a stop and joins it.
    // Finishing within 5 seconds shows that neither used up its time.
    auto start = std::chrono::steady_clock::now();
    { std::jthread t(设置标题, "", static_cast<long>(::getpid()), 60s); }
    {
        // With a title but no window of ours, only the stop request ends the search.
        std::jthread t(设置标题, "我的服务器", static_cast<long>(::getpid()), 60s);
        // Gives the search time to begin, so the stop arrives in the middle of it.
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
}  // namespace orv::launch
