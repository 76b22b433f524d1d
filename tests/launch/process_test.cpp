#include "platform/process.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <thread>

#include "launch_fixture.h"
#include "platform/files.h"
#include "support/process_group.h"

namespace orv::platform {
namespace {

TEST(Process, StartsInTheWorkingFolderWithItsOwnEnvironmentAndReportsTheExitCode) {
    test::TempFolder dir;
    进程参数 p{"/bin/sh",
               {"-c", "pwd > out.txt; printf %s \"$appdata\" >> out.txt; exit 7"},
               dir.path(),
               {{"appdata", "/game folder"}}};
    std::string pid = 进程_启动(p);
    ASSERT_NE(pid, "0");
    EXPECT_EQ(进程_等待(std::stol(pid)), 7);
    EXPECT_EQ(read_file(dir / "out.txt"), dir.path() + "\n/game folder");
    EXPECT_FALSE(进程_等待(std::stol(pid)).has_value());  // already waited for
    EXPECT_FALSE(进程_等待(1).has_value());               // not a child
}

TEST(Process, FailedStartsGiveZero) {
    EXPECT_EQ(进程_启动({"/nonexistent/java", {}, "", {}}), "0");
    // The program exists here; the missing working folder alone makes the start fail.
    EXPECT_EQ(进程_启动({"/bin/true", {}, "/nonexistent-folder", {}}), "0");
    EXPECT_EQ(进程_启动({"", {}, "", {}}), "0");
}

TEST(Process, ShQuotedTextRunsTheSameArgumentsAndNothingElse) {
    test::TempFolder dir;
    // printf repeats its format for the arguments left over, so "%s|" ends each with a bar, and
    // the final empty argument still shows as one more bar.
    std::vector<std::string> args = {
        "%s|", "a b", "it's", "$(touch pwned)", "`touch pwned2`", "\"; touch pwned3 #", ""};
    std::string script = sh_命令文本("printf", args) + " > out.txt";
    std::string pid = 进程_启动({"/bin/sh", {"-c", script}, dir.path(), {}});
    ASSERT_EQ(进程_等待(std::stol(pid)), 0);
    EXPECT_EQ(read_file(dir / "out.txt"),
              "a b|it's|$(touch pwned)|`touch pwned2`|\"; touch pwned3 #||");
    EXPECT_FALSE(file_exists(dir / "pwned"));
    EXPECT_EQ(sh_引用("it's"), "'it'\\''s'");
}

// A program that ignores SIGTERM and starts a child that does too: a stop still ends both, and
// a program that ends by itself is waited for as 进程_等待 would.
TEST(Process, AStoppedGroupEndsEvenWhenItIgnoresTermination) {
    test::TempFolder dir;
    const std::string script =
        "trap '' TERM; sleep 300 & echo $! > child; echo ready > ready; wait; exit 5";
    std::string pid = 进程_启动于新组({"/bin/sh", {"-c", script}, dir.path(), {}}, dir / "log");
    ASSERT_NE(pid, "0");
    const long group = std::stol(pid);
    std::stop_source stop;
    std::jthread stopper([&] {
        // Both have started (and the shell ignores SIGTERM) before the stop arrives.
        for (int i = 0; i < 1000 && !file_exists(dir / "ready"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stop.request_stop();
    });
    std::optional<int> status =
        进程组_等待(group, stop.get_token(), std::chrono::milliseconds(200));
    EXPECT_EQ(status, 128 + SIGKILL);
    EXPECT_TRUE(file_exists(dir / "child"));
    EXPECT_FALSE(test::process_group_running(group));

    // Its input is empty rather than the terminal's, which would stop a reader outside the
    // foreground group.
    std::string quick = 进程_启动于新组(
        {"/bin/sh", {"-c", "read line; [ -z \"$line\" ] && exit 4"}, dir.path(), {}}, dir / "log");
    EXPECT_EQ(进程组_等待(std::stol(quick), {}), 4);
    EXPECT_FALSE(进程组_等待(1, {}).has_value());  // not a child
}

}  // namespace
}  // namespace orv::platform
