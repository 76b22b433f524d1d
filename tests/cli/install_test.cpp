// The install road end to end through the real binary: an empty run folder, the demo mirror's
// catalogues, every kind installed, and the Forge build launched afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "mirror_server.h"
#include "platform/files.h"
#include "run_folder.h"
#include "startup/java_runtime.h"
#include "support/demo_world.h"
#include "support/profile_file.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

class CliInstall : public ::testing::Test {
  protected:
    void start(demo::MirrorOptions options = demo::default_mirror_options()) {
        mirror_ = start_demo_mirror(std::move(options));
        ASSERT_TRUE(mirror_ && prepare_demo_run(*mirror_, run.path(), false));
    }
    CliResult cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--dir", run.path()});
        return run_cli(args, {home.path(), home / "data", {}});
    }
    std::string game(const std::string& relative) const { return run / (".minecraft/" + relative); }

    std::unique_ptr<demo::DemoMirror> mirror_;
    TempFolder run, home;
};

TEST_F(CliInstall, EveryKindFromAnEmptyRunFolderThenTheForgeBuildLaunches) {
    start();
    CliResult list = cli({"catalogue", "forge", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    auto doc = nlohmann::json::parse(list.out);
    ASSERT_EQ(doc["rows"].size(), 3u);
    EXPECT_EQ(doc["rows"][0]["name"], "demo-1.0-forge1.0.0");
    EXPECT_EQ(doc["rows"][2]["columns"][4], "demo");

    // The mods need their game version: refused before anything is fetched.
    CliResult early = cli({"install", "optifine", "1"});
    EXPECT_EQ(early.status, 1) << early.err;
    EXPECT_NE(early.err.find("请先下载demo-1.0版本的Forge后再安装。"), std::string::npos);

    // Forge by name: its parent first, the installer unpacked, the libraries completed.
    CliResult forge = cli({"install", "forge", "demo-1.0-forge1.0.0", "--yes"});
    ASSERT_EQ(forge.status, 0) << forge.err;
    EXPECT_EQ(forge.out, "demo-1.0-forge1.0.0\n");
    EXPECT_NE(forge.err.find("demo-1.0-1.0.0版本的forge已下载完成"), std::string::npos)
        << forge.err;
    EXPECT_TRUE(platform::file_exists(game("versions/demo-1.0/demo-1.0.jar")));
    EXPECT_FALSE(platform::folder_exists(game("orvlanuch_downtemp")));

    CliResult branch = cli({"install", "forge", "3"});  // no universal jar in its installer
    EXPECT_EQ(branch.status, 0) << branch.err;
    CliResult vanilla = cli({"install", "vanilla", "demo-1.0"});
    EXPECT_EQ(vanilla.status, 0) << vanilla.err;
    EXPECT_NE(vanilla.err.find("demo-1.0版本下载已完成"), std::string::npos) << vanilla.err;
    CliResult optifine = cli({"install", "optifine", "1"});
    EXPECT_EQ(optifine.status, 0) << optifine.err;
    CliResult snapshot = cli({"install", "liteloader", "1"});
    EXPECT_EQ(snapshot.status, 0) << snapshot.err;
    CliResult release = cli({"install", "liteloader", "liteloader-demo-1.0.2", "--isolate"});
    EXPECT_EQ(release.status, 0) << release.err;
    EXPECT_TRUE(platform::file_exists(game("mods/OptiFine_demo-1.0_HD_U_A1.jar")));
    EXPECT_TRUE(platform::file_exists(game("mods/liteloader-demo-1.0-SNAPSHOT.jar")));
    EXPECT_TRUE(platform::file_exists(game("versions/demo-1.0/mods/liteloader-demo-1.0.2.jar")));

    CliResult versions = cli({"list"});
    EXPECT_EQ(versions.out, "demo-1.0\ndemo-1.0-forge1.0.0\ndemo-1.0-forge1.0.1-demo\n");
    CliResult launch = cli({"launch", "demo-1.0-forge1.0.0", "--yes"});
    EXPECT_EQ(launch.status, 0) << launch.err;
    EXPECT_NE((launch.out + launch.err).find("DemoGame: DemoPlayer is playing demo-1.0-forge1.0.0"),
              std::string::npos)
        << launch.out << launch.err;
}

// Scripts read a row by stable English keys with typed values, beside the display columns: the
// service's null stays null (Forge's branch, Quilt's stability), its boolean a boolean.
TEST_F(CliInstall, CatalogueJsonRowsCarryTypedEnglishKeysForEveryKind) {
    start();
    const struct {
        std::vector<std::string> args;
        size_t row;
        const char* keys;  // the row's English keys and values, as JSON
    } cases[] = {
        {{"vanilla"},
         0,
         R"({"game":"demo-1.0","type":"release","time":"2024-01-01T00:00:00+00:00"})"},
        {{"forge"},
         0,
         R"({"game":"demo-1.0","promotion":"demo-1.0-latest","build":"1.0.0",)"
         R"("time":"2024-01-01T00:00:00.000Z","branch":null})"},
        {{"forge"},
         2,
         R"({"game":"demo-1.0","promotion":"demo-1.0-demo","build":"1.0.1",)"
         R"("time":"2024-02-01T00:00:00.000Z","branch":"demo"})"},
        {{"optifine"}, 0, R"({"game":"demo-1.0","type":"HD_U","patch":"A1"})"},
        {{"liteloader"}, 1, R"({"game":"demo-1.0","type":"RELEASE","build":"demo-1.0.2"})"},
        {{"forge-modern", "--game", "demo-1.0"},
         0,
         R"({"game":"demo-1.0","build":"2.0.0","time":"2024-03-01T00:00:00.000Z"})"},
        {{"neoforge", "--game", "demo-1.0"},
         0,
         R"({"game":"demo-1.0","build":"3.0.0","time":"2024-03-01T00:00:00.000Z"})"},
        {{"fabric", "--game", "demo-1.0"},
         0,
         R"({"game":"demo-1.0","loader":"demo-0.1","stable":true,)"
         R"("maven":"net.fabricmc:fabric-loader:demo-0.1"})"},
        {{"quilt", "--game", "demo-1.0"},
         0,
         R"({"game":"demo-1.0","loader":"demo-0.2","stable":null,)"
         R"("maven":"org.quiltmc:quilt-loader:demo-0.2"})"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"catalogue"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("--json");
        SCOPED_TRACE(testing::PrintToString(args));
        CliResult r = cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = nlohmann::json::parse(r.out)["rows"];
        ASSERT_GT(rows.size(), c.row);
        const auto& row = rows[c.row];
        // The display keys stay as they were; the English ones come beside them, nothing else.
        nlohmann::json expected = nlohmann::json::parse(c.keys);
        for (const char* kept : {"row", "name", "columns", "fields"}) {
            ASSERT_TRUE(row.contains(kept)) << kept;
            expected[kept] = row[kept];
        }
        EXPECT_EQ(row, expected);
        EXPECT_EQ(row["row"], c.row + 1);
    }
}

// A catalogue that cannot be had, or a row it does not hold: a failing status, nothing written.
TEST_F(CliInstall, NoCatalogueOrNoSuchRowInstallsNothing) {
    auto options = demo::default_mirror_options();
    options.fail_paths = {"/forge/promos"};
    start(options);
    CliResult r = cli({"install", "forge", "1", "--yes"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("无法获取目录: " + mirror_->base_url() + "/forge/promos"),
              std::string::npos)
        << r.err;
    CliResult missing = cli({"install", "vanilla", "9"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("目录中没有这一行: 9"), std::string::npos) << missing.err;
    EXPECT_FALSE(platform::folder_exists(game("versions")));
}

// Installers with processors: the newer Forge layout and NeoForge, each listed per game
// version, installed (its Java processor run and its output checked), installed again without
// running it, and launched.
TEST_F(CliInstall, NewerForgeAndNeoForgeInstallRunTheirProcessorAndLaunch) {
    start();
    struct Kind {
        const char* kind;
        const char* version;
        const char* output;  // the processor's output below the libraries folder
    };
    const Kind kinds[] = {
        {"forge-modern", "demo-1.0-forge-2.0.0",
         "net/minecraftforge/forge/demo-1.0-2.0.0/forge-demo-1.0-2.0.0-client.jar"},
        {"neoforge", "neoforge-3.0.0", "net/neoforged/neoforge/3.0.0/neoforge-3.0.0-client.jar"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        CliResult without = cli({"catalogue", k.kind});
        EXPECT_EQ(without.status, 2);
        EXPECT_NE(without.err.find("需要 --game"), std::string::npos) << without.err;

        CliResult list = cli({"catalogue", k.kind, "--game", "demo-1.0", "--json"});
        ASSERT_EQ(list.status, 0) << list.err;
        auto doc = nlohmann::json::parse(list.out);
        ASSERT_EQ(doc["rows"].size(), 1u);
        EXPECT_EQ(doc["rows"][0]["name"], k.version);

        CliResult first = cli({"install", k.kind, k.version, "--game", "demo-1.0", "--yes"});
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(first.out, std::string(k.version) + "\n");
        EXPECT_NE(first.err.find("DemoProcessor: wrote"), std::string::npos) << first.err;
        EXPECT_EQ(platform::read_file(game("libraries/" + std::string(k.output))),
                  "processed:demo client data\n");
        EXPECT_FALSE(platform::folder_exists(game("orvlanuch_downtemp")));

        CliResult again = cli({"install", k.kind, "1", "--game", "demo-1.0", "--yes"});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.err.find("DemoProcessor: wrote"), std::string::npos) << again.err;
        EXPECT_NE(again.err.find("输出已存在，跳过"), std::string::npos) << again.err;

        CliResult launch = cli({"launch", k.version, "--yes"});
        EXPECT_EQ(launch.status, 0) << launch.err;
        EXPECT_NE((launch.out + launch.err)
                      .find(std::string("DemoGame: DemoPlayer is playing ") + k.version),
                  std::string::npos)
            << launch.out << launch.err;
    }
}

// Fabric- and Quilt-style loaders from an empty run folder: the loader list of the game version,
// the game version installed first, the child launched with the loader's jar on the class path.
TEST_F(CliInstall, FabricAndQuiltStyleLoadersInstallAndLaunch) {
    start();
    CliResult usage = cli({"catalogue", "fabric"});
    EXPECT_EQ(usage.status, 2) << usage.err;
    CliResult list = cli({"catalogue", "quilt", "--game", "demo-1.0", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    auto doc = nlohmann::json::parse(list.out);
    ASSERT_EQ(doc["rows"].size(), 1u);
    EXPECT_EQ(doc["rows"][0]["name"], "demo-0.2");
    EXPECT_EQ(doc["game"], "demo-1.0");
    CliResult table = cli({"catalogue", "fabric", "--game", "demo-1.0"});
    EXPECT_NE(table.out.find("net.fabricmc:fabric-loader:demo-0.1"), std::string::npos)
        << table.out;

    const struct {
        std::vector<std::string> args;
        std::string id, jar;
    } loaders[] = {
        {{"install", "fabric", "demo-0.1", "--game", "demo-1.0", "--yes"},
         "fabric-loader-demo-0.1-demo-1.0",
         "net/fabricmc/fabric-loader/demo-0.1/fabric-loader-demo-0.1.jar"},
        {{"install", "quilt", "1", "--game", "demo-1.0", "--yes"},
         "quilt-loader-demo-0.2-demo-1.0",
         "org/quiltmc/quilt-loader/demo-0.2/quilt-loader-demo-0.2.jar"},
    };
    for (const auto& l : loaders) {
        CliResult installed = cli(l.args);
        ASSERT_EQ(installed.status, 0) << installed.err;
        EXPECT_EQ(installed.out, l.id + "\n");
        EXPECT_TRUE(platform::file_exists(game("versions/demo-1.0/demo-1.0.jar")));
        EXPECT_TRUE(platform::file_exists(game("libraries/" + l.jar)));
        EXPECT_FALSE(platform::file_exists(game("versions/" + l.id + "/" + l.id + ".jar")));
        CliResult dry = cli({"launch", l.id, "--dry-run"});
        EXPECT_NE(dry.out.find(l.jar), std::string::npos) << dry.out << dry.err;
        CliResult launch = cli({"launch", l.id, "--yes"});
        EXPECT_EQ(launch.status, 0) << launch.err;
        EXPECT_NE((launch.out + launch.err).find("DemoGame: DemoPlayer is playing " + l.id),
                  std::string::npos)
            << launch.out << launch.err;
    }
    CliResult versions = cli({"list"});
    EXPECT_EQ(versions.out,
              "demo-1.0\nfabric-loader-demo-0.1-demo-1.0\nquilt-loader-demo-0.2-demo-1.0\n");
}

// The game version asks for the Java the machine has: the descriptor the install writes names
// that Java's major version, and the launch with the settings' Java (that one) goes through.
TEST_F(CliInstall, TheGameVersionAsksForTheMachinesJavaAndLaunches) {
    start();
    const int machine = JAVA_程序主版本(demo::find_system_java());
    ASSERT_GT(machine, 0) << "the system's Java home has no readable release file";
    CliResult installed = cli({"install", "vanilla", "demo-1.0", "--yes"});
    ASSERT_EQ(installed.status, 0) << installed.err;
    auto descriptor = nlohmann::json::parse(
        platform::read_file(game("versions/demo-1.0/demo-1.0.json")).value_or("{}"));
    EXPECT_EQ(descriptor["javaVersion"],
              (nlohmann::json{{"component", "java-runtime-gamma"}, {"majorVersion", machine}}));
    CliResult launch = cli({"launch", "demo-1.0", "--yes"});
    EXPECT_EQ(launch.status, 0) << launch.err;
    EXPECT_NE((launch.out + launch.err).find("DemoGame: DemoPlayer is playing demo-1.0 "),
              std::string::npos)
        << launch.out << launch.err;
}

// A game version asking for a Java the machine lacks, with a settings' Java of another major
// version: the launch stops before anything runs, naming the version it needs and its package.
TEST_F(CliInstall, AJavaTheMachineLacksStopsTheLaunchNamingIt) {
    auto options = demo::default_mirror_options();
    options.java_major = 99;
    start(options);
    ASSERT_TRUE(platform::make_folders(run / "fake-98/bin"));
    run.write("fake-98/release", "JAVA_VERSION=\"98.0.1\"\n");
    ASSERT_TRUE(platform::write_private_file(run / "fake-98/bin/java",
                                             "#!/bin/sh\ntouch \"$0.ran\"\n", 0700));
    ASSERT_TRUE(support::profile_write(run / "vrnconfig.ini", "dedevodived", "java路径",
                                       run / "fake-98/bin/java"));
    CliResult installed = cli({"install", "vanilla", "demo-1.0", "--yes"});
    ASSERT_EQ(installed.status, 0) << installed.err;
    CliResult launch = cli({"launch", "demo-1.0", "--yes"});
    EXPECT_NE(launch.status, 0);
    EXPECT_NE(launch.err.find("此版本需要 Java 99，设置的 Java 是 98"), std::string::npos)
        << launch.err;
    EXPECT_NE(launch.err.find("openjdk-99-jre"), std::string::npos) << launch.err;
    EXPECT_FALSE(platform::file_exists(run / "fake-98/bin/java.ran"));
    EXPECT_EQ(launch.out.find("DemoGame:"), std::string::npos) << launch.out;
}

}  // namespace
}  // namespace orv::test
