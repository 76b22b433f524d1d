// Launches the stand-in game through the real JVM with the command the builder makes.
#include <gtest/gtest.h>

#include "launch/command_line.h"
#include "launch_fixture.h"
#include "platform/files.h"
#include "platform/process.h"

#if defined(ORV_TINY_GAME_JAR) && defined(ORV_JAVA)

namespace orv::launch {
namespace {

TEST(RealLaunch, TheGameSeesItsArgumentsWorkingFolderAndAppdata) {
    test::GameFolder g;
    support::Endpoints ep = test::test_endpoints();
    启动目录 dirs{g.run.path(), g.game, &ep};
    g.version("tiny", R"({"id":"tiny-1","mainClass":"orvtest.TinyGame",
        "minecraftArguments":"--username ${auth_player_name} --gameDir ${game_directory} --token ${auth_access_token}"})");
    auto jar = platform::read_file(ORV_TINY_GAME_JAR);
    ASSERT_TRUE(jar.has_value());
    g.run.write(".minecraft/versions/tiny/tiny.jar", *jar);

    启动值 v;
    v.版本 = "tiny";
    v.Java路径 = ORV_JAVA;
    v.玩家名 = "Player 'One'";
    v.最大内存 = "256";
    v.额外JVM参数 = 额外JVM参数(dirs);
    v.隔离 = true;
    v.后置参数 = "--server example.test";
    启动命令 c = 构建现代启动命令(dirs, v);
    std::string pid = 启动(c);
    ASSERT_NE(pid, "0");
    ASSERT_EQ(platform::进程_等待(std::stol(pid)), 0);

    std::string own = g.game + "/versions/tiny";
    EXPECT_EQ(platform::read_file(own + "/tiny-game-out.txt"),
              "cwd=" + own + "\nappdata=" + own + "\nlibrary_path=" + g.game +
                  "/natives\narg=--username\narg=Player 'One'\narg=--gameDir\narg=" + own +
                  "\narg=--token\narg={}\narg=--server\narg=example.test\n");
}

}  // namespace
}  // namespace orv::launch

#endif
