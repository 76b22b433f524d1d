/*
 * Runs real child processes through 进程_启动, which returns the process id as text or "0" on failure,
 * and collects exit codes with 进程_等待, which yields a child's code once.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "platform/files.h"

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

}  // namespace
}  // namespace orv::platform
