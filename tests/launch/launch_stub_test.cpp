// The launch stub run by the real JVM: what it reads from its standard input reaches the game
// exactly, the game's own System.in keeps what follows, and bad input is a clear failure.
#include <gtest/gtest.h>

#include "launch/launch_stub.h"
#include "launch/stub_input.h"
#include "launch_fixture.h"
#include "platform/files.h"
#include "platform/process.h"

#if defined(ORV_TINY_GAME_JAR) && defined(ORV_JAVA)

namespace orv::launch {
namespace {

using Strings = std::vector<std::string>;

struct LaunchStubTest : ::testing::Test {
    test::TempFolder run;
    std::string stub = 查找启动辅助();

    // Java with the stub and the stand-in game on the class path, the stub reading `input`;
    // its exit status, its output in out.txt.
    int play(const std::string& input) const {
        platform::进程参数 p;
        p.程序 = ORV_JAVA;
        p.参数 = {"-cp", stub + ":" + ORV_TINY_GAME_JAR, std::string(启动辅助主类)};
        p.工作目录 = run.path();
        p.标准输入 = input;
        auto status = platform::进程_等待(进程号(platform::进程_启动(p, run / "out.txt")));
        return status.value_or(-1);
    }
    std::string file(const std::string& name) const {
        return platform::read_file(run / name).value_or("");
    }
};

TEST_F(LaunchStubTest, ArgumentsArriveExactlyAndTheGamesInputKeepsTheRest) {
    ASSERT_FALSE(stub.empty());
    // Texts a framing by lines, quotes or lengths could get wrong.
    Strings args = {"",
                    "two\nlines",
                    "12",
                    "ORV_GAME_ARGUMENTS",
                    "玩家 '甲' \"乙\"",
                    "trailing\n",
                    "$(touch pwned)",
                    std::string(70000, 'x')};
    Strings frame = {"orvtest.TinyGame"};
    frame.insert(frame.end(), args.begin(), args.end());
    ASSERT_EQ(play(参数帧(frame) + "what the game reads\n"), 0) << file("out.txt");
    std::string expected;
    for (const std::string& a : args) expected += "arg=" + a + "\n";
    std::string out = file("tiny-game-out.txt");
    EXPECT_EQ(out.substr(out.find("arg=") == std::string::npos ? out.size() : out.find("arg=")),
              expected);
    EXPECT_EQ(file("tiny-game-stdin.txt"), "what the game reads\n");
    EXPECT_FALSE(platform::file_exists(run / "pwned"));
}

TEST_F(LaunchStubTest, BadInputEndsWithAMessageAndNoGame) {
    ASSERT_FALSE(stub.empty());
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"no strings", "0\n"},
        {"not a number", "x\n"},
        {"cut short", "2\n16\norvtest.TinyGame\n5\nab"},
        {"string not ended", "1\n16\norvtest.TinyGameX"},
        {"length too long", "1\n9999999999\n"},
    };
    for (const auto& [what, input] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(play(input), 2);
        EXPECT_NE(file("out.txt").find("cannot read the game's arguments"), std::string::npos)
            << file("out.txt");
        EXPECT_FALSE(platform::file_exists(run / "tiny-game-out.txt"));
    }
}

TEST_F(LaunchStubTest, AMainClassThatIsNotThereEndsJavaWithItsError) {
    ASSERT_FALSE(stub.empty());
    EXPECT_EQ(play(参数帧({"orvtest.NoSuchGame"})), 1);
    EXPECT_NE(file("out.txt").find("ClassNotFoundException: orvtest.NoSuchGame"), std::string::npos)
        << file("out.txt");
}

// Class files of Java 8 (major version 52), so the oldest Java a game runs on loads the stub.
TEST_F(LaunchStubTest, IsBuiltForJava8) {
    ASSERT_FALSE(stub.empty());
    platform::进程参数 p{
        "/usr/bin/unzip", {"-p", stub, "org/orv/launch/LaunchStub.class"}, run.path(), {}};
    ASSERT_EQ(platform::进程_等待(进程号(platform::进程_启动(p, run / "class"))), 0);
    std::string bytes = file("class");
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), "\xCA\xFE\xBA\xBE");
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]) * 256 + static_cast<unsigned char>(bytes[7]),
              52);
}

// The command as the launcher hands it to Java: the stub first on the builder's class path,
// and everything from the main class on moved into the input.
TEST(LaunchStubCommand, MovesTheMainClassAndGameArgumentsIntoTheInput) {
    struct Case {
        const char* what;
        Strings args;
        size_t main;
        Strings command_line;
    };
    const Case cases[] = {
        {"class path given",
         {"-Xmx1M", "-cp", "a.jar:b.jar", "-Dx=1", "net.Main", "--accessToken", "T"},
         4,
         {"-Xmx1M", "-cp", "/s.jar:a.jar:b.jar", "-Dx=1", "org.orv.launch.LaunchStub"}},
        {"long spelling",
         {"-classpath", "a.jar", "M"},
         2,
         {"-classpath", "/s.jar:a.jar", "org.orv.launch.LaunchStub"}},
        {"no class path",
         {"-Xmx1M", "M", "x"},
         1,
         {"-Xmx1M", "-cp", "/s.jar", "org.orv.launch.LaunchStub"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        启动命令 cmd{"/j/java", c.args, c.main, "/w", "/a"};
        辅助启动 s = 经启动辅助(cmd, "/s.jar");
        EXPECT_EQ(s.参数, c.command_line);
        EXPECT_EQ(test::decode_stub_input(s.标准输入),
                  Strings(c.args.begin() + static_cast<long>(c.main), c.args.end()));
        EXPECT_EQ(s.程序, "/j/java");
        EXPECT_EQ(s.工作目录, "/w");
        EXPECT_EQ(s.appdata, "/a");
    }
}

TEST(LaunchStubCommand, WithoutTheStubTheLaunchNamesWhereItLooked) {
    std::string text = 缺少启动辅助提示();
    for (const std::string& place : 启动辅助位置())
        EXPECT_NE(text.find(place), std::string::npos) << place;
    EXPECT_NE(text.find("登录令牌"), std::string::npos);
}

}  // namespace
}  // namespace orv::launch

#endif
