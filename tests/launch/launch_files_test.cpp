// launcher_profiles.json and the debug script.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "download/part_file.h"
#include "launch/debug_script.h"
#include "launch/launcher_profiles.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace orv::launch {
namespace {

// The .minecraft folder does not exist beforehand, so the call has to make it as well as the file.
// The text is compared byte for byte: twelve lines joined by eleven CRLF pairs, with no line end
// after the closing brace.
TEST(LauncherProfiles, MissingFileGetsTheTwelveLineTemplate) {
    test::TempFolder dir;
    ASSERT_TRUE(写启动器配置(dir / ".minecraft"));
    auto text = platform::read_file(dir / ".minecraft/launcher_profiles.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\r\n  \"profiles\": {\r\n    \"ORVlauncher\": {\r\n      \"name\": "
              "\"ORVlauncher\"\r\n    },\r\n    \"(Default)\": {\r\n      \"name\": "
              "\"(ORVlauncher)\"\r\n    }\r\n  },\r\n  \"selectedProfile\": \"(Default)\",\r\n  "
              "\"clientToken\": \"12345670-1234-1234-1234-123456701234\"\r\n}");
}

// The call reports success although it writes nothing. The content here shares no key with the
// template, so keeping the file cannot depend on what it holds.
TEST(LauncherProfiles, ExistingFileIsLeftAlone) {
    test::TempFolder dir;
    dir.write(".minecraft/launcher_profiles.json", "{\"mine\":1}");
    EXPECT_TRUE(写启动器配置(dir / ".minecraft"));
    EXPECT_EQ(*platform::read_file(dir / ".minecraft/launcher_profiles.json"), "{\"mine\":1}");
}

// Both paths go between single quotes, so neither may contain one. A failed cd gives its own
// non-zero status without starting the script, and a shell ended by a signal gives -1, because
// WEXITSTATUS has a meaning only after a normal exit. Output is discarded, so the tests read
// results from the log the script writes.
int run_sh(const std::string& script, const std::string& cwd) {
    std::string cmd = "cd '" + cwd + "' && sh '" + script + "' </dev/null >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives the permission bits alone, without the file type. A missing file gives 0, which matches
// neither 0700 nor 0600, so the mode checks fail for it too. A symbolic link is followed to its
// target.
unsigned mode_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

// Descriptor text reaches the script; nothing in it may run as a command.
TEST(DebugScript, HostileArgumentsReachTheProgramUnchangedAndRunNothing) {
    test::TempFolder dir;
    // The file appears only if a shell evaluates one of the touch commands below instead of
    // passing it on as text.
    std::string marker = dir / "pwned";
    // The entries cover different ways quoting can fail: both forms of command substitution, both
    // quote characters in one word, a command separator, a line break, a variable, a lone
    // backslash, and spaces that would split one argument into several.
    std::vector<std::string> hostile = {"$(touch " + marker + ")",
                                        "`touch " + marker + "`",
                                        "a'b\"c",
                                        "x; touch " + marker,
                                        "line1\nline2",
                                        "$HOME",
                                        "\\",
                                        "--server host --port 25565"};
    调试启动命令 cmd;
    cmd.程序 = "/usr/bin/printf";
    // printf repeats its format for each further argument, so eight arguments print eight
    // bracketed entries. Had the last one been split at its spaces, it would show as four entries
    // instead of one. The doubled backslash leaves the \n for printf itself to turn into a line
    // end.
    cmd.参数 = {"[%s]\\n"};
    cmd.参数.insert(cmd.参数.end(), hostile.begin(), hostile.end());
    cmd.工作目录 = dir.path();
    cmd.appdata = dir / ".minecraft";
    std::string script = 写调试脚本(dir.path(), cmd);
    ASSERT_EQ(script, dir / "vrnlaunch.sh");
    // The mode has to be read before the run, since the script removes itself.
    EXPECT_EQ(mode_of(script), 0700u);

    test::TempFolder elsewhere;  // the script finds its own folder wherever it is started
    EXPECT_EQ(run_sh(script, elsewhere.path()), 0);

    EXPECT_FALSE(platform::file_exists(marker));
    EXPECT_FALSE(platform::file_exists(script)) << "the script deletes itself";
    std::string log = dir / "调试日志.txt";
    EXPECT_EQ(mode_of(log), 0600u);
    std::string expected;
    // The argument with a line break yields one pair of brackets spread over two lines of the log.
    for (auto& h : hostile) expected += "[" + h + "]\n";
    EXPECT_EQ(platform::read_file(log).value_or(""), expected);
}

// The stub's input goes through a here-document taken literally, whatever lines it holds (its
// own end marker among them); the command for people sits in comments at the top.
TEST(DebugScript, InputReachesTheProgramExactlyAndTheShownCommandIsOnlyAComment) {
    test::TempFolder dir;
    调试启动命令 cmd;
    // cat copies its input to its output, so the log shows exactly what came through the
    // here-document.
    cmd.程序 = "/bin/cat";
    cmd.工作目录 = dir.path();
    cmd.appdata = dir.path();
    // A here-document ended by ORV_GAME_ARGUMENTS would stop after the "3" and leave the rest to
    // run as commands. The same word with an underscore added is in the input too, so a simple
    // longer variant is also taken.
    cmd.标准输入 = "3\nORV_GAME_ARGUMENTS\n$HOME `touch " + dir / "pwned" +
                   "`\nORV_GAME_ARGUMENTS_\n\\\nno newline at the end";
    // The line break inside the shown command is the point: unless its second line gets a "# " of
    // its own, the shell runs the touch.
    cmd.说明 = "'java' 'line\ntouch " + dir / "pwned2" + "' '--accessToken' '********'";
    std::string script = 写调试脚本(dir.path(), cmd);
    ASSERT_FALSE(script.empty());
    std::string text = platform::read_file(script).value_or("");
    EXPECT_NE(text.find("\n# 'java' 'line\n# touch "), std::string::npos) << text;
    EXPECT_EQ(run_sh(script, dir.path()), 0);
    // The body of a here-document ends with a line end, so input lacking one reaches the program
    // with one added.
    EXPECT_EQ(platform::read_file(dir / "调试日志.txt").value_or(""), *cmd.标准输入 + "\n");
    EXPECT_FALSE(platform::file_exists(dir / "pwned"));
    EXPECT_FALSE(platform::file_exists(dir / "pwned2"));
}

TEST(DebugScript, GameGetsAppdataAndStartsInItsFolder) {
    test::TempFolder dir;
    dir.write("game/.keep", "");
    调试启动命令 cmd;
    cmd.程序 = "/bin/sh";
    // The inner shell must expand $appdata, so the script has to hand this text over unexpanded.
    cmd.参数 = {"-c", "echo \"$appdata\"; pwd"};
    cmd.工作目录 = dir / "game";
    // The space and the single quote in the name would break a value written into the script
    // without escaping.
    cmd.appdata = dir / "game dir's";
    std::string script = 写调试脚本(dir.path(), cmd);
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(run_sh(script, dir.path()), 0);
    EXPECT_EQ(platform::read_file(dir / "调试日志.txt").value_or(""),
              cmd.appdata + "\n" + cmd.工作目录 + "\n");
}

// A link to a file outside the run folder planted at a name the launcher writes: the outside
// file keeps its content and the data lands at the name as a plain file.
TEST(PlantedLinks, NeverReceiveWhatTheLauncherWrites) {
    namespace fs = std::filesystem;
    std::string pid = std::to_string(::getpid());
    struct Case {
        const char* what;
        std::vector<std::string> planted;  // relative to the run folder
        std::function<void(const std::string& run)> write;
        std::string lands_at;
        std::string content;  // the start of what lands there
    };
    // The four bytes of "data" go in at offset 0, and the same count is passed on completion. A
    // failed ASSERT leaves only the lambda, so the checks after c.write still run.
    auto download = [](const std::string& run) {
        download::部分文件 file(run + "/obj");
        ASSERT_EQ(file.打开(), "");
        ASSERT_TRUE(file.写入(0, "data"));
        EXPECT_EQ(file.完成(4, 4, {}), "");
    };
    auto debug_launch = [](const std::string& run) {
        std::string script = 写调试脚本(run, {"/bin/echo", {"token"}, run, run});
        ASSERT_FALSE(script.empty());
        EXPECT_EQ(run_sh(script, run), 0);
    };
    auto profiles = [](const std::string& run) { EXPECT_TRUE(写启动器配置(run + "/.minecraft")); };
    std::vector<std::string> profile_temporaries;
    // Links occupy the suffixes 0 to 999, so a temporary name of this form is already taken
    // whichever of those numbers the write reaches.
    for (int k = 0; k < 1000; ++k) {
        profile_temporaries.push_back(".minecraft/launcher_profiles.json.tmp" + pid + "_" +
                                      std::to_string(k));
    }
    const Case cases[] = {
        {"download .part", {"obj.part"}, download, "obj", "data"},
        {"download final name", {"obj"}, download, "obj", "data"},
        {"debug log", {"调试日志.txt"}, debug_launch, "调试日志.txt", "token\n"},
        {"debug script",
         {"vrnlaunch.sh"},
         [](const std::string& run) {
             // The script is written but not run here, because a run would delete the file that is
             // examined afterwards.
             EXPECT_FALSE(写调试脚本(run, {"/bin/echo", {}, run, run}).empty());
         },
         "vrnlaunch.sh",
         "#!/bin/sh\n"},
        {"launcher_profiles.json temporaries", profile_temporaries, profiles,
         ".minecraft/launcher_profiles.json", "{\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder run, outside;
        outside.write("victim", "keep");
        // Some links go below .minecraft, and creating a link fails when its parent folder is
        // missing.
        run.write(".minecraft/.keep", "");
        for (const std::string& name : c.planted)
            fs::create_symlink(outside / "victim", run / name);
        c.write(run.path());
        EXPECT_EQ(platform::read_file(outside / "victim").value_or(""), "keep");
        // symlink_status looks at the name itself. Following the link would find the regular
        // victim file and pass even with the link still in place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(run / c.lands_at)));
        EXPECT_TRUE(platform::read_file(run / c.lands_at).value_or("").starts_with(c.content));
    }
}

}  // namespace
}  // namespace orv::launch
