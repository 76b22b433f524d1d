// The demo game jars run by a real Java, the way a launcher's command line runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "child_process.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

// Runs the demo game jars in a real Java child process and judges each run by its exit code and
// printed text. Each test gets a fixture with its own temporary game folder, whose natives are
// unpacked before the test body starts. Most runs go through a shared helper that assembles the
// command line, so a test states only the class path, main class and extra arguments it varies.
// The mod loader test builds its own command because it needs a Java agent and other arguments.
// Tests may delete or add files in the game folder between runs, so the order of steps inside a
// test matters.
std::string jar(const std::string& name) {
    return std::string(ORV_DEMO_FILES_DIR) + "/" + name;
}

class DemoGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The natives folder as a launcher extracts it from the native library jar.
        ASSERT_TRUE(platform::make_folders(natives()));
        // With -o unzip overwrites without prompting, so it cannot stop to wait for an answer.
        auto unpacked = run_process(
            {"/usr/bin/unzip", "-o", jar("demo-native-1.0-natives-linux.jar"), "-d", natives()});
        ASSERT_EQ(unpacked.exit_code, 0) << unpacked.output;
        // Checked here so that a jar with another layout fails in the setup and not later as a
        // puzzling exit code of the game.
        ASSERT_TRUE(platform::file_exists(natives() + "/libdemo.so"));
    }
    std::string natives() const { return folder_ / ".minecraft/natives"; }
    std::string game_dir() const { return folder_ / ".minecraft"; }

    // Order decides who reads an argument: what stands before main_class goes to the JVM, what
    // follows goes to the program's main method. The default uuid is 32 hexadecimal digits without
    // dashes, a form the game accepts.
    ProcessResult play(const std::string& class_path, const std::string& main_class,
                       std::vector<std::string> extra = {},
                       const char* uuid = "5627dd98e6be3c21b8a8e92344183641") {
        std::vector<std::string> argv = {ORV_JAVA, "-Xmx64M",  "-Djava.library.path=" + natives(),
                                         "-cp",    class_path, main_class};
        for (const char* a : {"--username", "Steve", "--version", "demo-1.0", "--gameDir"}) {
            argv.push_back(a);
        }
        argv.push_back(game_dir());
        for (const char* a : {"--assetsDir", "assets", "--assetIndex", "demo", "--uuid", uuid,
                              "--accessToken", "secret-token-123"}) {
            argv.push_back(a);
        }
        // The extra arguments come last, after the fixed game arguments, so they reach the game
        // and never the JVM.
        argv.insert(argv.end(), extra.begin(), extra.end());
        // The temporary folder is also the working folder, so a relative path such as "assets" is
        // resolved there and not in the folder the tests were started from.
        return run_process(argv, folder_.path());
    }

    static std::string vanilla_class_path() {
        return jar("demo-lib-1.0.jar") + ":" + jar("demo-1.0.jar");
    }

    TempFolder folder_;
};

TEST_F(DemoGameTest, PrintsWhoPlaysWithoutTheToken) {
    auto r = play(vanilla_class_path(), "org.orv.demo.game.DemoGame",
                  {"--server", "127.0.0.1", "--port", "25570"});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("DemoGame: Steve is playing demo-1.0 | game folder " + game_dir()),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("index demo"), std::string::npos);
    EXPECT_NE(r.output.find("joining 127.0.0.1:25570"), std::string::npos);
    // Started directly, the token stands in the game's command line, and the game says so.
    EXPECT_NE(r.output.find("access token given, IN THE COMMAND LINE"), std::string::npos);
    // The output holds stdout and stderr together, so this one search covers both streams.
    EXPECT_EQ(r.output.find("secret-token-123"), std::string::npos) << "the token is never shown";
}

// Exit code 2 stands for a missing Java class and 3 for the missing native library, so the code
// alone tells the two kinds of failure apart.
TEST_F(DemoGameTest, MissingPiecesAreVisibleFailures) {
    struct Case {
        const char* what;
        std::string class_path;
        const char* main_class;
        int exit_code;
        const char* message;
    };
    // Each row leaves out one jar: the first has the game without demo-lib, the second has the
    // game, its library and the loader without demo-extra.
    const Case cases[] = {
        {"library off the class path", jar("demo-1.0.jar"), "org.orv.demo.game.DemoGame", 2,
         "DemoLibrary is missing"},
        {"child's second library missing", vanilla_class_path() + ":" + jar("forge-layer.jar"),
         "org.orv.demo.forge.ForgeLayer", 2, "DemoExtra is missing"},
    };
    for (const Case& c : cases) {
        auto r = play(c.class_path, c.main_class);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
    }
    // Removed only after the loop, so that the rows above fail for their missing jar alone. The
    // folder belongs to this test, so the others keep their library.
    std::filesystem::remove(natives() + "/libdemo.so");
    auto r = play(vanilla_class_path(), "org.orv.demo.game.DemoGame");
    EXPECT_EQ(r.exit_code, 3) << r.output;
    EXPECT_NE(r.output.find("libdemo.so is not in java.library.path"), std::string::npos);
}

// As the real game from 1.20.2 on: "{}" or any other text that is no UUID ends it at once.
TEST_F(DemoGameTest, ProfileIdThatIsNoUuidFailsAtStart) {
    // Three ways to be wrong: no digits at all, 16 digits where 32 are needed, and the right
    // length with a final "g" that is not hexadecimal.
    for (const char* uuid : {"{}", "5627dd98e6be3c21", "5627dd98e6be3c21b8a8e9234418364g"}) {
        auto r = play(vanilla_class_path(), "org.orv.demo.game.DemoGame", {}, uuid);
        EXPECT_EQ(r.exit_code, 1) << uuid << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("Invalid UUID string: ") + uuid), std::string::npos)
            << r.output;
        // The greeting must be absent: the bad id has to end the game before it reports a player.
        EXPECT_EQ(r.output.find("is playing"), std::string::npos) << r.output;
    }
}

TEST_F(DemoGameTest, ForgeChildRunsThroughItsLayerWithTheAgent) {
    // The loader layer comes first, then the extra library it needs, then the same two jars as a
    // plain run.
    const std::string cp =
        jar("forge-layer.jar") + ":" + jar("demo-extra-1.0.jar") + ":" + vanilla_class_path();
    std::vector<std::string> argv = {ORV_JAVA,
                                     "-javaagent:" + jar("nide8auth.jar") + "=demoserver",
                                     "-Djava.library.path=" + natives(),
                                     "-cp",
                                     cp,
                                     "org.orv.demo.forge.ForgeLayer",
                                     "--launchTarget",
                                     "forgeclient",
                                     "--username",
                                     "Alex",
                                     "--gameDir",
                                     game_dir()};
    auto r = run_process(argv, folder_.path());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("DemoAgent: unified-login agent for server demoserver"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("ForgeLayer: demo mod loader"), std::string::npos);
    // The main class is the layer, so this line appears only if the layer went on to start the
    // game and passed the user name along.
    EXPECT_NE(r.output.find("DemoGame: Alex is playing"), std::string::npos);
    EXPECT_NE(r.output.find("launch target forgeclient"), std::string::npos);
}

TEST_F(DemoGameTest, CrashOnRequestWritesAReport) {
    const std::string reports = game_dir() + "/crash-reports";
    // The file only has to exist; its content is empty. It stands for a crash asked for from
    // outside the command line.
    folder_.write(".minecraft/crash-me", "");
    auto by_file = play(vanilla_class_path(), "org.orv.demo.game.DemoGame");
    EXPECT_EQ(by_file.exit_code, 1) << by_file.output;
    // Must go before the second run, or that crash could come from the file and would say nothing
    // about the argument.
    std::filesystem::remove(game_dir() + "/crash-me");
    auto by_argument = play(vanilla_class_path(), "org.orv.demo.game.DemoGame", {"--crash"});
    EXPECT_EQ(by_argument.exit_code, 1) << by_argument.output;

    int text_reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(reports)) {
        // The comparison adds 0 or 1, so files with another extension in the folder do not disturb
        // the count.
        text_reports += entry.path().extension() == ".txt";
    }
    // The two crashes follow each other closely, so a report name that repeated would overwrite
    // the first and leave a count of 1.
    EXPECT_EQ(text_reports, 2) << "every crash adds a new report";
}

}  // namespace
}  // namespace orv::test
