// Launches the stand-in game through the real JVM with the command the builder makes.
#include <gtest/gtest.h>

#include "launch/command_line.h"
#include "launch/launch_stub.h"
#include "launch_fixture.h"
#include "platform/files.h"
#include "platform/process.h"

#if defined(ORV_TINY_GAME_JAR) && defined(ORV_JAVA)

namespace orv::launch {
namespace {

// Every test gets its own folder, as googletest builds a new fixture for each. The launch folders
// are made from the two members above them and keep a pointer to the endpoints, so the declaration
// order matters.
struct RealLaunch : ::testing::Test {
    test::GameFolder g;
    support::Endpoints ep = test::test_endpoints();
    启动目录 dirs{g.run.path(), g.game, &ep};

    // The version "tiny" with the stand-in game as its client jar.
    void install(std::string_view descriptor) const {
        g.version("tiny", descriptor);
        auto jar = platform::read_file(ORV_TINY_GAME_JAR);
        ASSERT_TRUE(jar.has_value());
        g.run.write(".minecraft/versions/tiny/tiny.jar", *jar);
    }
};

TEST_F(RealLaunch, TheGameSeesItsArgumentsWorkingFolderAndAppdata) {
    // The id differs from the folder name "tiny" on purpose of the paths below: the version folder
    // is expected to follow the folder name.
    install(R"({"id":"tiny-1","mainClass":"orvtest.TinyGame",
        "minecraftArguments":"--username ${auth_player_name} --gameDir ${game_directory} --token ${auth_access_token}"})");
    启动值 v;
    v.版本 = "tiny";
    v.Java路径 = ORV_JAVA;
    // The space and the quotes must reach the game unchanged, inside one argument.
    v.玩家名 = "Player 'One'";
    v.最大内存 = "256";
    v.额外JVM参数 = 额外JVM参数(dirs);
    // Isolation moves the working folder, appdata and game directory to the version's own folder;
    // the natives stay in the shared game folder.
    v.隔离 = true;
    v.后置参数 = "--server example.test";
    启动命令 c = 构建现代启动命令(dirs, v);
    long pid = 启动(c, 查找启动辅助());
    ASSERT_GT(pid, 0);
    // The game writes its report while running, so it must have ended before the file is read.
    ASSERT_EQ(platform::进程_等待(pid), 0);

    std::string own = g.game + "/versions/tiny";
    // The trailing text arrives as two arguments behind the descriptor's own. No token was set,
    // and "{}" is passed in its place.
    EXPECT_EQ(platform::read_file(own + "/tiny-game-out.txt"),
              "cwd=" + own + "\nappdata=" + own + "\nlibrary_path=" + g.game +
                  "/natives\narg=--username\narg=Player 'One'\narg=--gameDir\narg=" + own +
                  "\narg=--token\narg={}\narg=--server\narg=example.test\n");
}

// A loader's module path and opens reach the JVM as options of its own; the library path once.
TEST_F(RealLaunch, TheJvmTakesTheDescriptorsJvmArguments) {
    install(R"({"mainClass":"orvtest.TinyGame","arguments":{"game":["--a"],"jvm":[
        "-p","${library_directory}/none/a.jar${classpath_separator}${library_directory}/none/b.jar",
        "--add-opens","java.base/java.lang=ALL-UNNAMED",
        "-Dorv.brand=${launcher_name} two",
        "-Djava.library.path=${natives_directory}","-cp","${classpath}"]}})");

    启动值 v;
    v.版本 = "tiny";
    v.Java路径 = ORV_JAVA;
    v.最大内存 = "256";
    // Isolation is not switched on here, so both reports are expected in the game folder itself.
    long pid = 启动(构建现代启动命令(dirs, v), 查找启动辅助());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(platform::进程_等待(pid), 0);

    std::string jvm = platform::read_file(g.game + "/tiny-game-jvm.txt").value_or("");
    std::string lib = g.game + "/libraries/none/";
    // An exact comparison, so order and repeats count. "-p" and its value arrive joined as one
    // --module-path option, and the brand keeps its space.
    EXPECT_EQ(jvm,
              "-Xmx256M\n--module-path=" + lib + "a.jar:" + lib +
                  "b.jar\n--add-opens=java.base/java.lang=ALL-UNNAMED\n-Dorv.brand=OrvLauncher "
                  "two\n-Djava.library.path=" +
                  g.game + "/natives\n");
    EXPECT_TRUE(
        platform::read_file(g.game + "/tiny-game-out.txt").value_or("").ends_with("arg=--a\n"));
}

}  // namespace
}  // namespace orv::launch

#endif
