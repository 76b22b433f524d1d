/*
 * Checks the launch plan built from settings and installed version descriptors, without starting a
 * game. Each test writes descriptors into a temporary game folder, adjusts the shared state or its
 * settings file, and then inspects the plan's program, arguments, working folder, error or notice.
 * Settings have to be written before the plan is made, because it works from a snapshot.
 */
#include "launch/launch_plan.h"

#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "platform/system_info.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"

namespace orv::launch {
namespace {

struct LaunchPlanTest : ::testing::Test {
    test::GameFolder g;
    共享状态 state;
    void SetUp() override {
        state.置运行目录(g.run.path());
        state.JAVA路径 = "/usr/bin/java";
        state.最大内存 = "1024";
        state.玩家名字 = "Steve";
    }
    // The plan as the CLI makes it: from the snapshot of the state and the settings file.
    启动计划 plan(const std::string& version) const {
        // Each call takes a new snapshot, so a test can change settings or install a Java between
        // two calls and compare the plans.
        return 构建启动计划(启动快照_取自(state, version, false));
    }
};

TEST_F(LaunchPlanTest, OfflinePlanUsesTheSettingsForIsolationAndPostArguments) {
    g.version("v", R"({"id":"v","mainClass":"M","minecraftArguments":"--u ${auth_player_name}"})");
    // The key is the version's own name. With it set to 假, the plan starts in versions/v instead
    // of .minecraft itself.
    写配置(state.配置文件, 节_启动器, "v", "假");
    写配置(state.配置文件, 节_启动器, "后置参数", "--extra");
    写配置(state.配置文件, 节_统一登录, "auto", "真");
    写配置(state.配置文件, 节_统一登录, "autoserver", "--server h --port 25565");
    启动计划 p = plan("v");
    ASSERT_EQ(p.错误, "");
    auto& a = p.命令.参数;
    // The last seven arguments are two from the descriptor, four from the autoserver text split at
    // its spaces, and one from the user's extra arguments, which come last.
    EXPECT_EQ(
        std::vector<std::string>(a.end() - 7, a.end()),
        (std::vector<std::string>{"--u", "Steve", "--server", "h", "--port", "25565", "--extra"}));
    EXPECT_EQ(p.命令.工作目录, g.game + "/versions/v");
}

TEST_F(LaunchPlanTest, ClearErrorsForMissingVersionsAndDamagedDescriptors) {
    g.version("broken", "{not json");
    g.version("child", R"({"inheritsFrom":"damaged-parent"})");
    // An empty parent descriptor exists but cannot be parsed, so the error names the parent's file
    // although "child" was asked for.
    g.version("damaged-parent", "");
    g.version("orphan", R"({"inheritsFrom":"not-installed","mainClass":"M"})");
    g.version("folder-child", R"({"inheritsFrom":"folder-parent","mainClass":"M"})");
    // Creating a file below folder-parent.json makes that path a folder: it exists, yet cannot be
    // read as a descriptor.
    g.file("versions/folder-parent/folder-parent.json/x");
    // Neither link of the chain names a main class, and the error reports the version that was
    // asked for, not its parent.
    g.version("no-main", R"({"inheritsFrom":"no-main-parent"})");
    g.version("no-main-parent", R"({"id":"p"})");
    g.version("a:b", R"({"mainClass":"M"})");
    EXPECT_EQ(plan("nope").错误, "版本不存在: nope");
    // A name that climbs out of the versions folder gets the same answer as one that is not
    // installed.
    EXPECT_EQ(plan("../x").错误, "版本不存在: ../x");
    EXPECT_EQ(plan("broken").错误,
              "无法读取版本描述文件: " + g.game + "/versions/broken/broken.json");
    EXPECT_EQ(plan("child").错误,
              "无法读取版本描述文件: " + g.game + "/versions/damaged-parent/damaged-parent.json");
    EXPECT_EQ(plan("folder-child").错误,
              "无法读取版本描述文件: " + g.game + "/versions/folder-parent/folder-parent.json");
    EXPECT_EQ(plan("no-main").错误, "版本描述文件中没有主类(mainClass): no-main");
    EXPECT_EQ(plan("a:b").错误,
              "版本名称中含有字符 \":\"，Java 的类路径无法包含它，请重命名该版本: a:b");
    EXPECT_EQ(plan("orphan").错误, "");  // the file check installs parents
}

TEST_F(LaunchPlanTest, OfflineIdAndJavaProgramAsTheLaunchUsesThem) {
    g.version("v", R"({"mainClass":"M","minecraftArguments":"--uuid ${auth_uuid}"})");
    state.JAVA路径 = "/opt/jdk/bin/javaw.exe";
    启动计划 p = plan("v");
    ASSERT_EQ(p.错误, "");
    // The windowed program name javaw.exe is replaced by java in the same folder.
    EXPECT_EQ(p.命令.程序, "/opt/jdk/bin/java");
    // The offline id follows from the player name alone, here Steve, and is written as 32 hex
    // digits without hyphens. Changing the name in SetUp changes this value.
    EXPECT_EQ(p.命令.参数.back(), "5627dd98e6be3c21b8a8e92344183641");
}

TEST_F(LaunchPlanTest, TheJavaTheVersionNamesFromThePlayersJavaFolders) {
    test::java_home(g.run / "java/jdk-11", "11.0.2");
    // This home lies one level deeper than jdk-11, so it is the second entry of the
    // semicolon-separated list that names its parent folder.
    test::java_home(g.run / "java/more/jdk-23", "23");
    state.JAVA路径 = g.run / "java/jdk-11/bin/java";
    写配置(state.配置文件, 节_启动器, "java目录", g.run / "java" + ";" + g.run / "java/more");
    g.version("new", R"({"inheritsFrom":"base","mainClass":"M"})");
    g.version("base", R"({"javaVersion":{"majorVersion":23}})");
    g.version("old", R"({"mainClass":"M","javaVersion":{"majorVersion":11}})");
    g.version("future", R"({"mainClass":"M","javaVersion":{"majorVersion":40}})");
    // "new" takes its need for 23 from its parent. A Java found by searching is given by its real
    // path, while a configured Java that already fits, as for "old", keeps the path as written.
    EXPECT_EQ(plan("new").命令.程序,
              platform::路径_真实路径(g.run / "java/more/jdk-23") + "/bin/java");
    EXPECT_EQ(plan("old").命令.程序, state.JAVA路径);
    启动计划 future = plan("future");
    EXPECT_NE(future.错误.find("此版本需要 Java 40，设置的 Java 是 11"), std::string::npos)
        << future.错误;
    EXPECT_NE(future.错误.find("openjdk-40-jre"), std::string::npos) << future.错误;
}

// Launchwrapper-based versions crash on Java 9 and later: with no "javaVersion" in the chain an
// installed Java 8 is taken over the configured 17; without one the plan says why it keeps 17.
TEST_F(LaunchPlanTest, AChainWithoutJavaVersionRunsOnJava8WhenOneIsInstalled) {
    test::java_home(g.run / "java/jdk-17", "17.0.9");
    state.JAVA路径 = g.run / "java/jdk-17/bin/java";
    g.version("forge",
              R"({"inheritsFrom":"1.7.10","mainClass":"net.minecraft.launchwrapper.Launch"})");
    g.version("1.7.10", R"({"id":"1.7.10","minecraftArguments":"--username ${auth_player_name}"})");
    启动计划 without = plan("forge");
    ASSERT_EQ(without.错误, "");
    // Lacking a Java 8 is no error: the plan stays usable and the reason goes into the notice
    // instead.
    EXPECT_EQ(without.命令.程序, state.JAVA路径);
    EXPECT_NE(without.提示.find("没有找到已安装的 Java 8，将使用设置的 Java 17 启动"),
              std::string::npos)
        << without.提示;

    // The release text 1.8.0_402 counts as major version 8. Once this home is listed, it replaces
    // the configured 17 and the notice is empty.
    test::java_home(g.run / "old-java/jdk8u402", "1.8.0_402");
    写配置(state.配置文件, 节_启动器, "java目录", g.run / "old-java");
    启动计划 with = plan("forge");
    ASSERT_EQ(with.错误, "");
    EXPECT_EQ(with.命令.程序, platform::路径_真实路径(g.run / "old-java/jdk8u402") + "/bin/java");
    EXPECT_EQ(with.提示, "");
}

TEST_F(LaunchPlanTest, LegacyEntryUsesTheLegacyBuilder) {
    // No version descriptor is installed: for this entry the jar in bin is enough, the game starts
    // in bin, and the player name is the last argument.
    g.file("bin/minecraft.jar");
    启动计划 p = plan("1.5及以前的版本");
    ASSERT_EQ(p.错误, "");
    EXPECT_EQ(p.命令.工作目录, g.game + "/bin");
    EXPECT_EQ(p.命令.参数.back(), "Steve");
}

}  // namespace
}  // namespace orv::launch
