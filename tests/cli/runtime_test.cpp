// A game version asking for a Java only its own runtime provides, end to end through the real
// binary and the demo mirror: the launch offers the runtime, downloads and checks it, runs the
// game on it, and the next launch uses it without asking; `java` lists and removes it.
#include <gtest/gtest.h>

#include <memory>

#include "cli_runner.h"
#include "demo_names.h"
#include "mirror_server.h"
#include "platform/files.h"
#include "platform/folder_tree.h"
#include "run_folder.h"
#include "support/demo_world.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

class CliRuntime : public ::testing::Test {
  protected:
    void SetUp() override {
        mirror_ = start_demo_mirror();
        ASSERT_TRUE(mirror_ && prepare_demo_run(*mirror_, run.path(), false));
        ASSERT_EQ(demo::write_version(run.path(), demo::kRuntimeVersion,
                                      mirror_->content().runtime_descriptor()),
                  "");
    }
    CliResult cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--dir", run.path()});
        return run_cli(args, {home.path(), home / "data", {}});
    }
    std::string runtime_java() const {
        return run / (".minecraft/runtime/" + std::string(demo::kDemoRuntime) + "/linux/" +
                      std::string(demo::kDemoRuntime) + "/bin/java");
    }
    static bool has(const CliResult& r, const std::string& text) {
        return (r.out + r.err).find(text) != std::string::npos;
    }

    std::unique_ptr<demo::DemoMirror> mirror_;
    TempFolder run, home;
    const std::string version{demo::kRuntimeVersion};
    const std::string offer = "此版本需要 Java 99，是否下载？";
    const std::string played = "DemoGame: DemoPlayer is playing demo-1.0-runtime ";
};

TEST_F(CliRuntime, TheLaunchOffersTheRuntimeThenRunsOnItAndLaterUsesItWithoutAsking) {
    // Declined: the launch stops saying what to install, and nothing is left that would be used.
    CliResult declined = cli({"launch", version, "--no"});
    EXPECT_NE(declined.status, 0);
    EXPECT_TRUE(has(declined, offer)) << declined.err;
    EXPECT_TRUE(has(declined, "orv-demo-runtime 99.0.0，下载大小 ")) << declined.err;
    EXPECT_TRUE(has(declined, "openjdk-99-jre")) << declined.err;
    EXPECT_FALSE(has(declined, "DemoGame:"));
    EXPECT_FALSE(has(cli({"java", "list"}), "已下载"));

    CliResult accepted = cli({"launch", version, "--yes"});
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_TRUE(has(accepted, offer)) << accepted.err;
    EXPECT_TRUE(has(accepted, played)) << accepted.out << accepted.err;
    CliResult listed = cli({"java", "list"});
    EXPECT_TRUE(has(listed, "已下载\torv-demo-runtime\t99.0.0\t" + runtime_java() + "\n"))
        << listed.out;

    // The game ran on the runtime's java, which the command names.
    CliResult dry = cli({"launch", version, "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_TRUE(has(dry, "'" + runtime_java() + "'")) << dry.out;

    // The second launch: no question, no download.
    CliResult again = cli({"launch", version, "--no"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(has(again, offer)) << again.err;
    EXPECT_FALSE(has(again, "下载Java运行时")) << again.err;
    EXPECT_TRUE(has(again, played)) << again.out << again.err;

    EXPECT_EQ(cli({"java", "remove", std::string(demo::kDemoRuntime)}).status, 0);
    EXPECT_FALSE(platform::file_exists(runtime_java()));
    CliResult gone = cli({"java", "remove", std::string(demo::kDemoRuntime)});
    EXPECT_EQ(gone.status, 1);
    EXPECT_TRUE(has(gone, "没有安装 orv-demo-runtime")) << gone.err;
}

// `java install` is the repair pass: a half install (no marker) is completed from what is there.
TEST_F(CliRuntime, InstallCompletesAndRepairsTheRuntime) {
    CliResult first = cli({"java", "install", std::string(demo::kDemoRuntime)});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(has(first, "下载 3 个文件，0 个文件已校验无误")) << first.err;
    std::string marker =
        run / (".minecraft/runtime/" + std::string(demo::kDemoRuntime) + "/linux/.version");
    ASSERT_TRUE(platform::remove_file(marker));
    ASSERT_TRUE(platform::remove_file(runtime_java()));
    EXPECT_FALSE(has(cli({"java", "list"}), "已下载"));
    CliResult repaired = cli({"java", "install", std::string(demo::kDemoRuntime)});
    ASSERT_EQ(repaired.status, 0) << repaired.err;
    EXPECT_TRUE(has(repaired, "下载 1 个文件，2 个文件已校验无误")) << repaired.err;
    EXPECT_TRUE(has(cli({"java", "list"}), "已下载\torv-demo-runtime"));

    CliResult unknown = cli({"java", "install", "java-runtime-omega"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(has(unknown, "Java 运行时列表中没有 java-runtime-omega")) << unknown.err;
    EXPECT_EQ(cli({"java", "frobnicate"}).status, 2);
}

}  // namespace
}  // namespace orv::test
