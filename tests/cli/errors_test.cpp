// Every error a user or a script can run into: the exit status (2 usage, 1 failure), nothing on
// stdout, and a Chinese message on stderr that says what is wrong.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace orv::test {
namespace {

// One row of the table below. The arguments, the message and the folder all go through the same
// expand call, so a placeholder such as {run} can stand in each of them.
struct ErrorCase {
    std::vector<std::string> args;
    int status;
    // May run across a line break: the row for "list --bogus" thereby also demands that the help
    // hint follows directly on the next line.
    std::string message;            // part of stderr
    // Left out by most rows; empty means the variable is not set for that run.
    std::string environment_dir{};  // ORVLAUNCHER_DIR, expanded like the arguments
};

// Status 2 goes to a malformed command line and 1 to a well-formed one that cannot be carried out:
// "--dir=" gives 2, while "--dir {run}/missing" gives 1.
const ErrorCase kCases[] = {
    {{}, 2, "缺少命令"},
    {{"--dir"}, 2, "--dir 后面缺少运行目录"},
    {{"--dir="}, 2, "--dir 的运行目录是空的"},
    {{"--bogus", "list"}, 2, "未知的选项: --bogus"},
    {{"frobnicate"}, 2, "未知的命令: frobnicate"},
    {{"help", "frobnicate"}, 2, "未知的命令: frobnicate"},
    {{"--dir", "{run}", "list", "--bogus"}, 2, "未知的选项: --bogus\n用 orvlauncher-cli help list"},
    {{"--dir", "{run}", "launch", "t", "u"}, 2, "多余的参数: u"},
    {{"--dir", "{run}", "launch", "t", "--json"}, 2, "--json 只能与 --dry-run 一起使用"},
    {{"--dir", "{run}", "launch", "t", "--show-secrets"},
     2,
     "--show-secrets 只能与 --dry-run 一起使用"},
    {{"--dir", "{run}", "launch", "t", "--yes", "--no"}, 2, "--yes 与 --no 不能同时使用"},
    {{"--dir", "{run}", "launch", "t", "--debug", "--dry-run"},
     2,
     "--debug 不能与 --dry-run 一起使用"},
    {{"--dir", "{run}", "assets"}, 2, "assets 缺少参数: 版本"},
    {{"--dir", "{run}", "launch"}, 2, "没有选择版本"},
    {{"--dir", "{run}/missing", "list"}, 1, "运行目录不存在: {run}/missing（来自 --dir）"},
    {{"list"}, 1, "运行目录不存在: {run}/gone（来自环境变量 ORVLAUNCHER_DIR）", "{run}/gone"},
    {{"--dir", "{run}", "assets", "nosuch"}, 1, "版本未安装: nosuch"},
    {{"--dir", "{run}", "launch", "nosuch"}, 1, "版本未安装: nosuch"},
    {{"--dir", "{run}", "launch", "nosuch", "--dry-run"}, 1, "版本未安装: nosuch"},
    {{"--dir", "{empty}", "launch"}, 1, "可以用 orvlauncher-cli install 安装"},
    // --dir among the command's options.
    {{"list", "--dir"}, 2, "--dir 后面缺少运行目录\n用 orvlauncher-cli help list"},
    {{"list", "--dir="}, 2, "--dir 的运行目录是空的"},
    {{"list", "--dir", "{run}/missing"}, 1, "运行目录不存在: {run}/missing（来自 --dir）"},
    {{"launch", "--dir", "{run}", "nosuch", "--dry-run"}, 1, "版本未安装: nosuch"},
    {{"launch", "--dir={run}", "--", "--dir"}, 1, "版本未安装: --dir"},
};

TEST(CliErrors, StatusStreamAndMessage) {
    for (const ErrorCase& c : kCases) {
        // Built anew for each row, and used for the arguments, the environment and the expected
        // text alike, so the paths in them agree.
        CliFolders folders;
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(folders.expand(a));
        CliEnvironment env = folders.environment();
        // Without this check the other rows would run with the variable present but empty, which
        // is a different case from absent.
        if (!c.environment_dir.empty())
            env.extra["ORVLAUNCHER_DIR"] = folders.expand(c.environment_dir);
        CliResult r = run_cli(args, env);
        // The arguments as the table writes them, placeholders included, so a failure can be
        // matched to its row.
        std::string where = testing::PrintToString(c.args);
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_EQ(r.status, c.status) << where << "\n" << r.err;
        EXPECT_EQ(r.out, "") << where;
        EXPECT_TRUE(r.err.starts_with("orvlauncher-cli: ")) << where << "\n" << r.err;
        EXPECT_NE(r.err.find(folders.expand(c.message)), std::string::npos) << where << "\n"
                                                                            << r.err;
    }
}

// A mistyped command names the one that was meant, when one is near; a word near none gets no
// guess.
TEST(CliErrors, UnknownCommandSuggestsTheNearestWhenNear) {
    // The words typed, then the command to be suggested; an empty string means that no suggestion
    // may appear.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"lst"}, "list"},
        {{"lsit"}, "list"},
        {{"instal"}, "install"},
        {{"catalog"}, "catalogue"},
        {{"pnig"}, "ping"},
        {{"hlep"}, "help"},
        {{"Where"}, "where"},
        {{"help", "asets"}, "assets"},
        {{"frobnicate"}, ""},
        {{"x"}, ""},
        {{"dl"}, ""},
        {{"help", "xyzzy"}, ""},
    };
    CliFolders folders;
    for (const auto& [args, nearest] : cases) {
        CliResult r = run_cli(args, folders.environment());
        std::string where = testing::PrintToString(args);
        EXPECT_EQ(r.status, 2) << where;
        // The mistyped word is the last argument in both forms: "lst" alone, and "asets" after
        // "help".
        EXPECT_NE(r.err.find("未知的命令: " + args.back()), std::string::npos) << where << r.err;
        if (nearest.empty()) {
            // Looks for the opening words only, so a suggestion of whatever command fails the row.
            EXPECT_EQ(r.err.find("您是想输入"), std::string::npos) << where << "\n" << r.err;
        } else {
            // The line breaks at both ends require the suggestion to be a line of its own, with
            // exactly this command in it.
            EXPECT_NE(r.err.find("\n您是想输入 " + nearest + " 吗？\n"), std::string::npos)
                << where << "\n"
                << r.err;
        }
    }
}

}  // namespace
}  // namespace orv::test
