/*
 * Checks the argument lists, working folder and appdata that the modern and old-game builders
 * produce, plus the command line splitter and the offline id on their own. Tests of the modern
 * builder first write descriptor JSON into a temporary game folder, because the builder reads it
 * from there, then fill a 启动值 through offline() and build the command. Results are compared whole,
 * by fixed index or from the end, so adding or moving one option shifts positions that several
 * tests rely on. Some expected values hold only on Linux, such as the colon between class path
 * entries.
 */
#include "launch/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "launch/command_split.h"
#include "launch/offline_id.h"
#include "launch_fixture.h"

namespace orv::launch {
namespace {

using Strings = std::vector<std::string>;

struct CommandLineTest : ::testing::Test {
    test::GameFolder g;
    support::Endpoints ep = test::test_endpoints();
    // Has to stay below g and ep: members are initialised in declaration order, and this one takes
    // g's paths and the address of ep.
    启动目录 dirs{g.run.path(), g.game, &ep};

    // Token and profile id stay unset, so the builder must supply the offline values itself. The
    // name contains a space to show that a replaced value stays one argument, and -Dfirst=1 marks
    // where the caller's JVM options land.
    启动值 offline(std::string version) {
        启动值 v;
        v.版本 = std::move(version);
        v.Java路径 = "/usr/bin/java";
        v.玩家名 = "Steve Two";
        v.最大内存 = "2048";
        v.额外JVM参数 = {"-Dfirst=1"};
        return v;
    }
};

TEST_F(CommandLineTest, OldFormReplacesPlaceholdersInsideTokensWhateverTheirCase) {
    g.version("1.7.10", R"({"id":"1.7.10","mainClass":"net.minecraft.client.main.Main",
        "assets":"1.7.10","minecraftArguments":"--username ${Auth_Player_Name} --version ${version_name} --gameDir ${game_directory} --assetsDir ${game_assets} --uuid ${AUTH_UUID} --accessToken ${auth_access_token} --session=${auth_session} --userProperties ${user_properties} --userType ${user_type} --type ${version_type} --index ${assets_index_name} --root ${assets_root} --keep ${unknown}"})");
    g.client_jar("1.7.10");
    // This jar is on disk but no descriptor lists it, so it must not appear on the class path.
    g.file("libraries/a/b/1/b-1.jar");
    启动值 v = offline("1.7.10");
    v.后置参数 = "--server host  --port 25565";
    启动命令 c = 构建现代启动命令(dirs, v);
    std::string assets = g.game + "/assets";
    EXPECT_EQ(c.程序, "/usr/bin/java");
    // The template is split before placeholders are replaced: ${Auth_Player_Name} becomes the
    // single argument Steve Two, and --session=${auth_session} becomes --session={}. Names match
    // in any letter case, and an unknown one stays as written.
    EXPECT_EQ(c.参数, (Strings{"-Xmx2048M",
                               "-Dfirst=1",
                               "-Djava.library.path=" + g.game + "/natives",
                               "-cp",
                               g.game + "/versions/1.7.10/1.7.10.jar",
                               "net.minecraft.client.main.Main",
                               "--username",
                               "Steve Two",
                               "--version",
                               "1.7.10",
                               "--gameDir",
                               g.game,
                               "--assetsDir",
                               assets,
                               "--uuid",
                               "335aba2bbc263b9196114e1cf5774bad",  // offline id of "Steve Two"
                               "--accessToken",
                               "{}",
                               "--session={}",
                               "--userProperties",
                               "{}",
                               "--userType",
                               "Legacy",
                               "--type",
                               "OrvLauncher",
                               "--index",
                               "1.7.10",
                               "--root",
                               assets,
                               "--keep",
                               "${unknown}",
                               "--server",
                               "host",
                               "--port",
                               "25565"}));
    EXPECT_EQ(c.工作目录, g.game);
    EXPECT_EQ(c.appdata, g.game);
}

TEST_F(CommandLineTest, NewFormChildFirstClassPathAndIsolation) {
    g.version("forge", R"({"id":"forge","inheritsFrom":"1.13","mainClass":"cpw.Launcher",
        "arguments":{"game":["--launchTarget","fmlclient"]},
        "libraries":[{"name":"net.minecraftforge:forge:1"},{"name":"org:shared:1"}]})");
    // The demo argument is dropped because its feature is off. The library named bad has no group
    // and version to build a path from, so it adds nothing to the class path.
    g.version("1.13", R"({"id":"1.13","mainClass":"net.Main","assets":"1.13",
        "arguments":{"game":["--username","${auth_player_name}",
            {"rules":[{"action":"allow","features":{"is_demo_user":true}}],"value":"--demo"},
            "--gameDir","${game_directory}"]},
        "libraries":[{"name":"org:shared:1"},{"name":"bad"}]})");
    g.client_jar("1.13");
    g.file("assets/virtual/legacy/x");
    启动值 v = offline("forge");
    v.隔离 = true;
    v.访问令牌 = "tok";
    v.档案标识 = "id";
    启动命令 c = 构建现代启动命令(dirs, v);
    std::string lib = g.game + "/libraries/";
    std::string own = g.game + "/versions/forge";
    EXPECT_EQ(c.参数[3], "-cp");
    // The jar both list is on it once, where the child puts it.
    EXPECT_EQ(c.参数[4], lib + "net/minecraftforge/forge/1/forge-1.jar:" + lib +
                             "org/shared/1/shared-1.jar:" + g.game + "/versions/1.13/1.13.jar");
    // Child first holds for the game arguments too, and the child's main class wins over net.Main.
    // Isolation turns ${game_directory} into versions/forge.
    EXPECT_EQ(Strings(c.参数.begin() + 5, c.参数.end()),
              (Strings{"cpw.Launcher", "--launchTarget", "fmlclient", "--username", "Steve Two",
                       "--gameDir", own}));
    EXPECT_EQ(c.工作目录, own);
    EXPECT_EQ(c.appdata, own);
}

TEST_F(CommandLineTest, GameAssetsPointsAtTheLegacyFolderOnlyWhenItExists) {
    g.version("1.6", R"({"mainClass":"M","minecraftArguments":"--assetsDir ${game_assets}"})");
    EXPECT_EQ(构建现代启动命令(dirs, offline("1.6")).参数.back(), g.game + "/assets");
    // The second build of the same descriptor must notice the new folder, so its presence is
    // looked up at build time.
    g.file("assets/virtual/legacy/sounds.json");
    EXPECT_EQ(构建现代启动命令(dirs, offline("1.6")).参数.back(),
              g.game + "/assets/virtual/legacy");
}

TEST_F(CommandLineTest, AgentOptionsComeBeforeTheFixedOptions) {
    Strings plain = 额外JVM参数(dirs);
    Strings agent = 额外JVM参数(dirs, "abc123");
    ASSERT_EQ(agent.size(), plain.size() + 2);
    EXPECT_EQ(agent[0], "-javaagent:" + g.game + "/nide8auth.jar=abc123");
    EXPECT_EQ(agent[1], "-Dnide8auth.client=true");
    // The Windows-only heap-dump path is left out here; the rest stay as given.
    EXPECT_EQ(plain, (Strings{"-XX:+UseG1GC", "-XX:-UseAdaptiveSizePolicy",
                              "-XX:-OmitStackTraceInFastThrow", "-Xmn128m",
                              "-Dfml.ignoreInvalidMinecraftCertificates=true",
                              "-Dfml.ignorePatchDiscrepancies=true"}));
}

TEST_F(CommandLineTest, LegacyBuilderRunsInBinWithTheRunFolderAsAppdata) {
    // The class path and natives path are relative, so they resolve only when the game starts in
    // bin. The empty argument after the name is left out; a filled one, as in the last check, goes
    // at the end.
    启动命令 c = 构建旧版启动命令(dirs, "Alex", "", "1024", "/j/java");
    EXPECT_EQ(
        c.参数,
        (Strings{"-Xincgc", "-Xmx1024m", "-cp", "jinput.jar:lwjgl.jar:lwjgl_util.jar:minecraft.jar",
                 "-Djava.library.path=./natives", "net.minecraft.client.Minecraft", "Alex"}));
    EXPECT_EQ(c.工作目录, g.game + "/bin");
    EXPECT_EQ(c.appdata, g.run.path());
    EXPECT_EQ(构建旧版启动命令(dirs, "Alex", "pass", "1024", "/j/java").参数.back(), "pass");
}

TEST_F(CommandLineTest, HostileDescriptorStaysInsideTheRunFolder) {
    // The two descriptors name each other as parent, so the chain has to stop at a version already
    // visited or the build would never return. The main class starting with a dash is passed over
    // for the parent's M, and the climbing library path adds no class path entry.
    g.version(
        "evil",
        R"({"inheritsFrom":"evil2","mainClass":"-XX:OnError=touch /tmp/x","jar":"../../../../bin/sh",
        "libraries":[{"name":"x:y:1","downloads":{"artifact":{"path":"../../../etc/passwd"}}}]})");
    g.version("evil2", R"({"inheritsFrom":"evil","mainClass":"M",
        "minecraftArguments":"$(touch /tmp/x) `id` ';'"})");
    启动命令 c = 构建现代启动命令(dirs, offline("evil"));
    // The named jar would leave the versions folder: the root parent's jar is used instead.
    EXPECT_EQ(c.参数[4], g.game + "/versions/evil2/evil2.jar");
    EXPECT_EQ(c.参数[5], "M");
    // Only the blanks split here: single quotes and shell signs are ordinary characters that stay
    // in their arguments.
    EXPECT_EQ(Strings(c.参数.end() - 4, c.参数.end()),
              (Strings{"$(touch", "/tmp/x)", "`id`", "';'"}));
}

// A loader (its own module path and opens) on a game that lists the options every launcher
// passes: the game's come first, the builder's own library and class path options once.
TEST_F(CommandLineTest, ChainsJvmArgumentsFollowTheFixedOptionsParentFirst) {
    // The demo rule drops -Ddemo and the linux rule keeps -Dlinux=1, so the expected list assumes
    // that the test runs on Linux.
    g.version("loader", R"({"id":"loader-1","inheritsFrom":"game","mainClass":"cpw.Boot",
        "arguments":{"game":["--launchTarget","client"],"jvm":[
            "-DlibraryDirectory=${library_directory}",
            "-p","${library_directory}/a/a.jar${classpath_separator}${library_directory}/b/b.jar",
            "--add-opens","java.base/java.util.jar=ALL-UNNAMED",
            "-DignoreList=client-extra,${Version_Name}.jar",
            "-Dspaced=two words",
            {"rules":[{"action":"allow","os":{"name":"linux"}}],"value":["-Dlinux=1"]},
            {"rules":[{"action":"allow","features":{"is_demo_user":true}}],"value":"-Ddemo"}]}})");
    // The -Djava.library.path entry and the -cp pair are dropped from this list, because the
    // builder writes its own just before the main class and they would otherwise be passed twice.
    g.version("game", R"({"id":"game","mainClass":"net.Main",
        "arguments":{"game":["--username","${auth_player_name}"],"jvm":[
            {"rules":[{"action":"allow","os":{"name":"osx"}}],"value":["-XstartOnFirstThread"]},
            {"rules":[{"action":"allow","os":{"name":"windows"}}],"value":"-Dwindows=1"},
            "-Djava.library.path=${natives_directory}",
            "-Djna.tmpdir=${natives_directory}",
            "-Dminecraft.launcher.brand=${launcher_name}",
            "-Dminecraft.launcher.version=${launcher_version}",
            "-cp","${classpath}"]}})");
    g.client_jar("game");
    启动命令 c = 构建现代启动命令(dirs, offline("loader"));
    std::string lib = g.game + "/libraries";
    // JVM arguments go parent first, with -Djna.tmpdir before -DlibraryDirectory, while game
    // arguments go child first, with --launchTarget before --username.
    EXPECT_EQ(c.参数,
              (Strings{"-Xmx2048M", "-Dfirst=1", "-Djna.tmpdir=" + g.game + "/natives",
                       "-Dminecraft.launcher.brand=OrvLauncher",
                       "-Dminecraft.launcher.version=" + std::string(启动器版本()),
                       "-DlibraryDirectory=" + lib, "-p", lib + "/a/a.jar:" + lib + "/b/b.jar",
                       "--add-opens", "java.base/java.util.jar=ALL-UNNAMED",
                       // The jar on the class path is the game's: the loader has none.
                       "-DignoreList=client-extra,game.jar", "-Dspaced=two words", "-Dlinux=1",
                       "-Djava.library.path=" + g.game + "/natives", "-cp",
                       g.game + "/versions/game/game.jar", "cpw.Boot", "--launchTarget", "client",
                       "--username", "Steve Two"}));
}

TEST_F(CommandLineTest, JvmClassPathPlaceholderAndOtherClassPathSpellings) {
    // Three spellings of the class path option are removed: -classpath and --class-path together
    // with the value after them, and the final -cp, which has no value. ${classpath} inside -Dcp
    // is still filled in.
    g.version("v", R"({"mainClass":"M","libraries":[{"name":"org:x:1"}],"arguments":{"jvm":[
        "-Dcp=${classpath}","-classpath","elsewhere","--class-path","${classpath}",
        "-Dnatives=${natives_directory}","-cp"]}})");
    启动值 v = offline("v");
    v.原生库目录 = "/tmp/own natives";
    启动命令 c = 构建现代启动命令(dirs, v);
    std::string cp = g.game + "/libraries/org/x/1/x-1.jar:" + g.game + "/versions/v/v.jar";
    EXPECT_EQ(c.参数, (Strings{"-Xmx2048M", "-Dfirst=1", "-Dcp=" + cp, "-Dnatives=/tmp/own natives",
                               "-Djava.library.path=/tmp/own natives", "-cp", cp, "M"}));
}

// Today's descriptors pass Xbox account ids the game reads as none when empty, and merged
// descriptors name the client jar as "${primary_jar_name}": no placeholder reaches the game.
TEST_F(CommandLineTest, XboxIdsAreEmptyAndThePrimaryJarIsTheClientJar) {
    g.version("merged", R"({"mainClass":"M","jar":"merged","arguments":{
        "game":["--clientId","${clientid}","--xuid","${auth_xuid}","--userType","${user_type}"],
        "jvm":["-DignoreList=forge-,${primary_jar_name}"]}})");
    启动命令 c = 构建现代启动命令(dirs, offline("merged"));
    // The empty strings have to remain as arguments; without them --clientId would take --xuid as
    // its value.
    EXPECT_EQ(Strings(c.参数.end() - 6, c.参数.end()),
              (Strings{"--clientId", "", "--xuid", "", "--userType", "Legacy"}));
    EXPECT_NE(std::find(c.参数.begin(), c.参数.end(), "-DignoreList=forge-,merged.jar"),
              c.参数.end());
}

// The id is a version 3 UUID, the MD5 of "OfflinePlayer:" plus the name, written as 32 hex digits
// without dashes. The 13th digit is the version, the 3 after 5627dd98e6be.
TEST(OfflineId, NameBasedUuidOfTheOfflinePlayerName) {
    // The ids servers in offline mode give these players.
    EXPECT_EQ(离线档案标识("Steve"), "5627dd98e6be3c21b8a8e92344183641");
    EXPECT_EQ(离线档案标识("玩家"), "511a6918f6693b23ba72decf60a9cb59");
}

TEST(CommandLineSplit, SplitsAsTheWindowsRuntimeDoes) {
    // Backslashes are special only before a double quote. Two give one backslash and the quote
    // still groups, so a\\"b c" d yields a\b c and d. Three give one backslash and a literal
    // quote, so a\\\"b c yields a\"b and c. Inside quotes, a doubled quote is one literal quote.
    // An empty pair gives an empty argument, empty text gives none, and an unclosed quote runs to
    // the end.
    struct Case {
        const char* text;
        Strings args;
    } cases[] = {
        {R"(--title "two words" x)", {"--title", "two words", "x"}},
        {"  a\t\tb  ", {"a", "b"}},
        {"", {}},
        {R"(a"b c"d e)", {"ab cd", "e"}},
        {R"("" x)", {"", "x"}},
        {R"(say \"hi\")", {"say", "\"hi\""}},
        {R"("a ""b"" c")", {"a \"b\" c"}},
        {R"(C:\dir\ x)", {"C:\\dir\\", "x"}},
        {R"(a\\"b c" d)", {"a\\b c", "d"}},
        {R"(a\\\"b c)", {"a\\\"b", "c"}},
        {R"("open quote)", {"open quote"}},
        {R"("end\\")", {"end\\"}},
    };
    for (const Case& c : cases) EXPECT_EQ(按命令行分割(c.text), c.args) << c.text;
}

TEST_F(CommandLineTest, QuotedArgumentsStayWholeAndPlaceholdersStayInsideThem) {
    // Once the JSON is decoded, the template holds plain double quotes. They group the value of
    // --title before the name is filled in, so the blank in Steve Two cannot split it.
    g.version("1.8", R"({"mainClass":"M",
        "minecraftArguments":"--title \"My ${auth_player_name}\" --gameDir \"${game_directory}\""})");
    启动值 v = offline("1.8");
    v.后置参数 = R"(--server "play.host" --note "a \"quoted\" word")";
    启动命令 c = 构建现代启动命令(dirs, v);
    EXPECT_EQ(Strings(c.参数.end() - 8, c.参数.end()),
              (Strings{"--title", "My Steve Two", "--gameDir", g.game, "--server", "play.host",
                       "--note", "a \"quoted\" word"}));
}

}  // namespace
}  // namespace orv::launch
