// Installs cut short and installers that would swamp the machine, through the real binary
// against the demo mirror: Ctrl-C during any install kind leaves nothing listed (and the next
// install finishes the version), a processor that ignores SIGTERM cannot hold Ctrl-C up, an
// installer whose profile inflates to 512 MiB or nests a million deep fails with a message and
// little memory, and names with control characters are neither printed raw nor installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <tuple>

#include "cli_process.h"
#include "mirror_server.h"
#include "platform/files.h"
#include "startup/java_runtime.h"
#include "support/demo_world.h"
#include "support/process_group.h"
#include "support/profile_file.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

// Every library of the game version: the last thing each install fetches.
const std::vector<std::string> kGameLibrary = {"/maven/org/orv/demo/demo-lib/*",
                                               "/libraries/org/orv/demo/demo-lib/*"};

class CliInstallSafety : public ::testing::Test {
  protected:
    // A mirror for the run folder (the endpoints and settings point at it).
    demo::DemoMirror* use_mirror(demo::MirrorOptions options) {
        mirrors_.push_back(start_demo_mirror(std::move(options)));
        demo::DemoMirror* m = mirrors_.back().get();
        EXPECT_TRUE(m && prepare_demo_run(*m, run.path(), false));
        return m;
    }
    demo::DemoMirror* hanging_mirror(std::vector<std::string> paths) {
        auto options = demo::default_mirror_options();
        options.hang_paths = std::move(paths);
        return use_mirror(std::move(options));
    }
    std::vector<std::string> with_dir(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--dir", run.path()});
        return args;
    }
    CliEnvironment environment() const { return {home.path(), home / "data", {}}; }
    CliResult cli(std::vector<std::string> args) const {
        return run_cli(with_dir(std::move(args)), environment());
    }
    // Waits (bounded) until `reached` holds, then Ctrl-C; the program's end.
    std::optional<CliEnd> interrupt_when(CliProcess& p, const std::function<bool()>& reached,
                                         std::chrono::milliseconds end_within) {
        for (int i = 0; i < 6000 && !reached(); ++i) std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(reached()) << "the install never reached the point of the interrupt";
        p.interrupt();
        return p.wait(end_within);
    }

    TempFolder run, home;
    std::vector<std::unique_ptr<demo::DemoMirror>> mirrors_;
};

TEST_F(CliInstallSafety, CtrlCDuringEachInstallKindLeavesNothingListedAndTheNextInstallFinishes) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> hang;
        bool game_installed_first;  // the mod kinds need their game version
        std::string listed_after;   // by the install run again without the hang
    } cases[] = {
        {"vanilla at its libraries",
         {"install", "vanilla", "demo-1.0"},
         kGameLibrary,
         false,
         "demo-1.0\n"},
        {"Forge at the libraries",
         {"install", "forge", "demo-1.0-forge1.0.0"},
         kGameLibrary,
         false,
         "demo-1.0\ndemo-1.0-forge1.0.0\n"},
        {"Forge at its installer, the game version fetched already",
         {"install", "forge", "demo-1.0-forge1.0.0"},
         {"/maven/net/minecraftforge/forge/demo-1.0-1.0.0/*"},
         false,
         "demo-1.0\ndemo-1.0-forge1.0.0\n"},
        {"newer Forge at the libraries",
         {"install", "forge-modern", "demo-1.0-forge-2.0.0", "--game", "demo-1.0"},
         kGameLibrary,
         false,
         "demo-1.0\ndemo-1.0-forge-2.0.0\n"},
        {"NeoForge at the libraries",
         {"install", "neoforge", "neoforge-3.0.0", "--game", "demo-1.0"},
         kGameLibrary,
         false,
         "demo-1.0\nneoforge-3.0.0\n"},
        {"Fabric at the libraries",
         {"install", "fabric", "demo-0.1", "--game", "demo-1.0"},
         kGameLibrary,
         false,
         "demo-1.0\nfabric-loader-demo-0.1-demo-1.0\n"},
        {"Quilt at the libraries",
         {"install", "quilt", "demo-0.2", "--game", "demo-1.0"},
         kGameLibrary,
         false,
         "demo-1.0\nquilt-loader-demo-0.2-demo-1.0\n"},
        {"OptiFine at its jar",
         {"install", "optifine", "1"},
         {"/optifine-files/*"},
         true,
         "demo-1.0\n"},
        {"LiteLoader at its jar",
         {"install", "liteloader", "1"},
         {"/maven/com/mumfrey/*"},
         true,
         "demo-1.0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(run / ".minecraft");
        std::string before;
        if (c.game_installed_first) {
            use_mirror(demo::default_mirror_options());
            ASSERT_EQ(cli({"install", "vanilla", "demo-1.0", "--yes"}).status, 0);
            before = "demo-1.0\n";
        }
        demo::DemoMirror* hanging = hanging_mirror(c.hang);
        std::vector<std::string> args = c.args;
        args.push_back("--yes");
        CliProcess p(with_dir(args), environment());
        ASSERT_TRUE(p.started());
        auto end = interrupt_when(
            p, [&] { return hanging->hung_requests() > 0; }, 30s);
        ASSERT_TRUE(end) << "Ctrl-C did not end the install";
        EXPECT_EQ(end->result.status, 130) << end->result.err;
        EXPECT_NE(end->result.err.find("安装已中断。"), std::string::npos) << end->result.err;
        EXPECT_EQ(cli({"list"}).out, before);
        EXPECT_FALSE(platform::file_exists(run / ".minecraft/mods/OptiFine_demo-1.0_HD_U_A1.jar"));
        EXPECT_FALSE(
            platform::file_exists(run / ".minecraft/mods/liteloader-demo-1.0-SNAPSHOT.jar"));

        use_mirror(demo::default_mirror_options());
        CliResult again = cli(args);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(cli({"list"}).out, c.listed_after);
        mirrors_.clear();
    }
}

// The processor stands in as a "Java" that ignores SIGTERM and starts a child that does too.
TEST_F(CliInstallSafety, CtrlCDuringAProcessorThatIgnoresTerminationEndsItsWholeGroup) {
    auto options = demo::default_mirror_options();
    options.java_major = 0;
    use_mirror(options);
    const int machine = JAVA_程序主版本(demo::find_system_java());
    ASSERT_GT(machine, 0);
    ASSERT_TRUE(platform::make_folders(run / "stubborn/bin"));
    run.write("stubborn/release", "JAVA_VERSION=\"" + std::to_string(machine) + ".0.1\"\n");
    const std::string pid_file = run / "processor.pid";
    ASSERT_TRUE(platform::write_private_file(
        run / "stubborn/bin/java",
        "#!/bin/sh\ntrap '' TERM\nsleep 300 &\necho $$ > '" + pid_file + "'\nwait\n", 0700));
    ASSERT_TRUE(support::profile_write(run / "vrnconfig.ini", "dedevodived", "java路径",
                                       run / "stubborn/bin/java"));

    CliProcess p(with_dir({"install", "forge-modern", "demo-1.0-forge-2.0.0", "--game", "demo-1.0",
                           "--yes"}),
                 environment());
    ASSERT_TRUE(p.started());
    // The bound is the task's own: SIGTERM, three seconds of grace, SIGKILL, and out.
    auto end = interrupt_when(
        p, [&] { return platform::file_exists(pid_file); }, 5s);
    ASSERT_TRUE(end) << "Ctrl-C did not end the install within 5 s";
    EXPECT_EQ(end->result.status, 130) << end->result.err;
    const long group = std::stol(platform::read_file(pid_file).value_or("0"));
    ASSERT_GT(group, 0);
    bool running = true;
    for (int i = 0; i < 200 && (running = process_group_running(group)); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(running) << "the processor's group outlived the interrupt";
    EXPECT_EQ(cli({"list"}).out, "");
}

// Installers whose profile the install must not take whole: it fails naming the profile, stays
// small, and lists nothing.
TEST_F(CliInstallSafety, AnInstallerProfileThatInflatesHugeOrNestsDeepFailsWithLittleMemory) {
    // Made a mebibyte at a time: the test's own memory is where the child's is counted from.
    const std::string huge =
        zip_bytes({{"install_profile.json", std::string(1u << 20, ' '), false, 512}});
    const std::string deep = zip_bytes(
        {{"install_profile.json", std::string(1000000, '[') + std::string(1000000, ']')}});
    const struct {
        const char* kind;
        std::vector<std::string> args;
        std::string installer_path;
    } kinds[] = {
        {"Forge",
         {"install", "forge", "demo-1.0-forge1.0.0"},
         "/maven/net/minecraftforge/forge/demo-1.0-1.0.0/forge-demo-1.0-1.0.0-installer.jar"},
        {"newer Forge",
         {"install", "forge-modern", "demo-1.0-forge-2.0.0", "--game", "demo-1.0"},
         "/maven/net/minecraftforge/forge/demo-1.0-2.0.0/forge-demo-1.0-2.0.0-installer.jar"},
    };
    for (const auto& k : kinds) {
        for (const auto& [what, installer, message] :
             {std::tuple{"512 MiB", &huge, "过大"},
              std::tuple{"a million deep", &deep, "层次过深"}}) {
            SCOPED_TRACE(std::string(k.kind) + ", profile " + what);
            std::filesystem::remove_all(run / ".minecraft");
            auto options = demo::default_mirror_options();
            options.replaced_files[k.installer_path] = *installer;
            use_mirror(std::move(options));
            CliProcess p(with_dir(k.args), environment());
            ASSERT_TRUE(p.started());
            auto end = p.wait(60s);
            ASSERT_TRUE(end);
            EXPECT_EQ(end->result.status, 1) << end->result.err;
            EXPECT_NE(end->result.err.find("安装配置"), std::string::npos) << end->result.err;
            EXPECT_NE(end->result.err.find(message), std::string::npos) << end->result.err;
            EXPECT_LT(end->peak_rss_kib, 256 * 1024);
            EXPECT_EQ(cli({"list"}).out, "");
            mirrors_.clear();
        }
    }
}

// Catalogue fields with control characters: shown escaped on the terminal, refused as a name
// with a message that names them, and nothing written.
TEST_F(CliInstallSafety, ControlCharactersFromTheCatalogueNeverReachTheTerminalOrTheDisk) {
    auto options = demo::default_mirror_options();
    options.replaced_files["/mc/game/version_manifest.json"] =
        R"({"versions":[{"id":"demo\u001b[2Jx\nfake","type":"release","time":"t\u0000z"}]})";
    use_mirror(std::move(options));
    CliResult table = cli({"catalogue", "vanilla"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("demo\\x1b[2Jx\\nfake"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("t\\0z"), std::string::npos) << table.out;
    CliResult installed = cli({"install", "vanilla", "1", "--yes"});
    EXPECT_EQ(installed.status, 1);
    EXPECT_NE(installed.err.find("含控制字符"), std::string::npos) << installed.err;
    EXPECT_NE(installed.err.find("demo\\x1b[2Jx\\nfake"), std::string::npos) << installed.err;
    for (const std::string& text : {table.out, table.err, installed.out, installed.err})
        EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_FALSE(platform::folder_exists(run / ".minecraft/versions"));
}

}  // namespace
}  // namespace orv::test
