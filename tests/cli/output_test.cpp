// What scripts read: one JSON document from list, the argument vector from a dry run, the help
// and version texts on stdout.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "cli_fixture.h"
#include "platform/files.h"

namespace orv::test {
namespace {

using nlohmann::json;

// These tests run the binary over folders prepared by CliFolders and check the text a script or a
// reader would get. Each test builds its own folders, so none depends on another. Some compare the
// output with fixed values, others compare two spellings of one command with each other. The last
// test takes the options from the help output itself and looks each one up in the packaged manual
// page and completion script.
TEST(CliOutput, ListJsonIsOneDocumentWithTheRunFolderAndVersions) {
    CliFolders folders;
    // A folder name that is not UTF-8 must not break the document.
    folders.run.write(".minecraft/versions/\xB0\xE6/\xB0\xE6.json",
                      R"({"id":"x","mainClass":"a.B"})");
    CliResult r = run_cli({"--dir", folders.run.path(), "list", "--json"}, folders.environment());
    ASSERT_EQ(r.status, 0) << r.err;
    // parse throws on anything before or after the document, so this line also proves that stdout
    // holds nothing else.
    json doc = json::parse(r.out);
    EXPECT_EQ(doc["run_folder"], folders.run.path());
    // Neither byte of the folder name forms a valid UTF-8 sequence, so each becomes its own
    // U+FFFD: two bytes, two replacement characters.
    EXPECT_EQ(doc["versions"], json::array({"t", "\xEF\xBF\xBD\xEF\xBF\xBD"}));

    CliResult none =
        run_cli({"--dir", folders.empty.path(), "list", "--json"}, folders.environment());
    // A folder without versions gives an empty array, not null or a missing key.
    EXPECT_EQ(json::parse(none.out)["versions"], json::array());
}

TEST(CliOutput, DryRunJsonIsTheArgumentVectorWithTheTokenMasked) {
    CliFolders folders;
    folders.run.write("vrnconfig.ini",
                      "[dedevodived]\r\n\xCD\xE6\xBC\xD2\xC3\xFB\xD7\xD6=P\r\n"
                      "[nide8auth]\r\n\xC6\xF4\xD3\xC3=\xD5\xE6\r\nID=demo\r\nTokenA=tok-a-77\r\n"
                      "TokenC=tok-c\r\n");
    CliResult r = run_cli({"--dir", folders.run.path(), "launch", "t", "--dry-run", "--json"},
                          folders.environment());
    ASSERT_EQ(r.status, 0) << r.err;
    json argv = json::parse(r.out);
    ASSERT_TRUE(argv.is_array());
    // The conversion throws if an element is not a string, so every argument is checked for its
    // type here.
    std::vector<std::string> args = argv;
    EXPECT_TRUE(args.front().ends_with("java")) << r.out;
    auto main_class = std::find(args.begin(), args.end(), "a.Main");
    ASSERT_NE(main_class, args.end()) << r.out;
    auto token = std::find(args.begin(), args.end(), "--accessToken");
    ASSERT_NE(token, args.end());
    // The flag stays and its value is replaced, which keeps the positions of the other arguments.
    EXPECT_EQ(*(token + 1), "********");
    // The whole output is searched, because the token could also turn up in some argument other
    // than the one after --accessToken.
    EXPECT_EQ(r.out.find("tok-a-77"), std::string::npos);
}

TEST(CliOutput, HelpAndVersionOnStdout) {
    CliFolders folders;
    auto env = folders.environment();
    CliResult version = run_cli({"--version"}, env);
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("orvlauncher-cli ")) << version.out;

    CliResult help = run_cli({"--dir", folders.run.path(), "--help"}, env);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* part : {"launch [版本]", "list", "where", "assets 版本", "退出状态:", "130"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    // The help names the folder in use and also what selected it, here the --dir option.
    EXPECT_NE(help.out.find("正在使用: " + folders.run.path() + "（来自 --dir）"),
              std::string::npos)
        << help.out;
    for (const char* part : {"catalogue 目录", "install 目录 行号或名称"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;

    CliResult launch_help = run_cli({"help", "launch"}, env);
    EXPECT_EQ(launch_help.status, 0);
    // Both ways of asking for a command's help must print the same text.
    EXPECT_EQ(run_cli({"launch", "--help"}, env).out, launch_help.out);
    for (const char* option : {"--yes", "--no", "--debug", "--dry-run", "--json", "--show-secrets"})
        EXPECT_NE(launch_help.out.find(option), std::string::npos) << option;
}

TEST(CliOutput, WherePrintsTheChosenFolder) {
    CliFolders folders;
    auto env = folders.environment();
    env.extra["ORVLAUNCHER_DIR"] = folders.empty.path();
    // Exact equality: stdout carries the path and one newline, so a script can take it as it is.
    EXPECT_EQ(run_cli({"where"}, env).out, folders.empty.path() + "\n");
    // --dir wins over the environment.
    EXPECT_EQ(run_cli({"--dir", folders.run.path(), "where"}, env).out, folders.run.path() + "\n");
}

// "--dir X" among a command's options means what it means before the command.
TEST(CliOutput, TheRunFolderMayFollowTheCommand) {
    CliFolders folders;
    // One row launches without naming a version, which works only if the settings choose one.
    folders.run.write("vrnconfig.ini", kSettingsChoosingT);
    auto env = folders.environment();
    env.extra["ORVLAUNCHER_DIR"] = folders.empty.path();  // what a lost --dir would fall back to
    const std::string run = folders.run.path();
    using Args = std::vector<std::string>;
    // In each pair the first form has --dir after the command, the second has it before. Both
    // "--dir X" and "--dir=X" are covered.
    const std::pair<Args, Args> cases[] = {
        {{"where", "--dir", run}, {"--dir", run, "where"}},
        {{"list", "--dir=" + run}, {"--dir", run, "list"}},
        {{"list", "--json", "--dir", run}, {"--dir", run, "list", "--json"}},
        {{"launch", "--dir", run, "--dry-run", "--json"},
         {"--dir", run, "launch", "--dry-run", "--json"}},
        {{"launch", "t", "--dry-run", "--dir=" + run},
         {"--dir=" + run, "launch", "t", "--dry-run"}},
    };
    for (const auto& [after, before] : cases) {
        CliResult a = run_cli(after, env), b = run_cli(before, env);
        std::string where = testing::PrintToString(after);
        EXPECT_EQ(a.status, 0) << where << "\n" << a.err;
        // Two empty outputs would compare equal below, so an empty one is ruled out first.
        EXPECT_NE(a.out, "") << where;
        EXPECT_EQ(a.out, b.out) << where;
    }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The manual page and the bash completion are written by hand: every option the help lists
// must appear in both.
TEST(CliOutput, ManualPageAndCompletionKnowEveryOption) {
    std::string packaging = std::string(ORV_TEST_DATA) + "/../../packaging/";
    // An unreadable file becomes an empty string, so it fails once at the assertions below and not
    // at every lookup.
    std::string manual = platform::read_file(packaging + "orvlauncher-cli.1").value_or("");
    std::string completion = platform::read_file(packaging + "orvlauncher-cli.bash").value_or("");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(completion.empty());
    CliFolders folders;
    // The options are read from the help, but the commands are not: a command has its options
    // checked only if it is listed here.
    for (const char* command : {"account", "assets", "catalogue", "diagnose", "install", "java",
                                "launch", "list", "ping", "where"}) {
        EXPECT_NE(manual.find(command), std::string::npos) << command;
        EXPECT_NE(completion.find(command), std::string::npos) << command;
        std::istringstream help(run_cli({"help", command}, folders.environment()).out);
        for (std::string line; std::getline(help, line);) {
            auto at = line.find("--");
            // Only indented lines that begin with a dash describe options. The first "--" is used,
            // so a short form in front of the long one is passed over.
            if (!line.starts_with("  -") || at == std::string::npos) continue;
            // The option ends at the next space: in "  --dir X" it starts at 2, the space is at 7,
            // and five characters give "--dir". Without a space the rest of the line is taken.
            std::string option = line.substr(at, line.find(' ', at) - at);
            std::string escaped;
            // Manual pages write a hyphen as \-, so --dry-run is looked up as \-\-dry\-run there,
            // while the completion script is searched for the plain form.
            for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(manual.find(escaped), std::string::npos) << command << " " << option;
            EXPECT_NE(completion.find(option), std::string::npos) << command << " " << option;
        }
    }
}

}  // namespace
}  // namespace orv::test
