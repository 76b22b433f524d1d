// orv-demo-mirror as scripts use it: options, the ready line, the prepared run folder, the pid
// file and a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "platform/files.h"
#include "support/profile_file.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

using nlohmann::json;

// Runs the real mirror program as a child process and checks its exit codes, its messages and the
// files it writes. Tests that need a serving mirror use MirrorProcess, which waits until the
// program is ready, and then talk to it over HTTP at the port it reported. Tests where the program
// should end by itself use run_process and read its code and output. Files go into temporary
// folders, so the tests do not share any state on disk.
TEST(MirrorBinary, PreparesARunFolderServesAndStopsCleanly) {
    TempFolder run;
    const std::string pid_file = run / "mirror.pid";
    MirrorProcess mirror({"--prepare-run-folder", run.path(), "--pid-file", pid_file});
    ASSERT_TRUE(mirror.ok()) << mirror.output();
    EXPECT_EQ(mirror.base_url(), "http://127.0.0.1:" + std::to_string(mirror.http_port()));
    EXPECT_GT(mirror.status_port(), 0);
    // The file holds the process id in decimal and a line feed, nothing else. A missing file reads
    // as empty text and fails the comparison.
    EXPECT_EQ(platform::read_file(pid_file).value_or(""), std::to_string(mirror.pid()) + "\n");

    EXPECT_EQ(support::profile_read(run / "endpoints.ini", "endpoints", "mirror"),
              mirror.base_url());
    EXPECT_EQ(support::profile_read(run / "endpoints.ini", "endpoints", "mirror-rate-limit"), "0");
    auto child =
        platform::read_file(run / ".minecraft/versions/demo-1.0-forge/demo-1.0-forge.json");
    ASSERT_TRUE(child);
    EXPECT_EQ(json::parse(*child)["inheritsFrom"], "demo-1.0");
    EXPECT_FALSE(platform::folder_exists(run / ".minecraft/versions/demo-1.0"))
        << "the parent is left for the launcher to fetch";

    const std::string settings = run / "vrnconfig.ini";
    EXPECT_EQ(support::profile_read(settings, "dedevodived", "玩家名字"), "DemoPlayer");
    EXPECT_EQ(support::profile_read(settings, "dedevodived", "最大内存"), "512");
    EXPECT_EQ(support::profile_read(settings, "dedevodived", "是否正版登陆"), "假");
    // No --java was given, so the path written must be one that exists on this machine.
    EXPECT_TRUE(platform::file_exists(support::profile_read(settings, "dedevodived", "java路径")));
    // Read again as raw bytes, because the lookups above find the same key by its UTF-8 text and
    // so cannot show how it is stored.
    const std::string raw = platform::read_file(settings).value_or("");
    EXPECT_NE(raw.find("\r\n"), std::string::npos);
    EXPECT_EQ(raw.find("玩家名字"), std::string::npos) << "GBK on disk, not UTF-8";

    httplib::Client http("127.0.0.1", mirror.http_port());
    auto manifest = http.Get("/mc/game/version_manifest.json");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->status, 200);

    // The process must be stopped before the next check, as the pid file is expected to be there
    // while it runs and gone afterwards.
    EXPECT_EQ(mirror.stop(), 0) << mirror.output();
    EXPECT_FALSE(platform::file_exists(pid_file));
}

TEST(MirrorBinary, BadInvocationsExplainThemselves) {
    TempFolder empty;
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        const char* message;
    };
    // Code 2 is for a command line that cannot be accepted, such as port 70000, which is above
    // 65535, or an option with its value left off. Code 1 is for a correct command line that fails
    // later, here because the folder given with --files is empty.
    const Case cases[] = {
        {{"--no-such-option"}, 2, "unknown option: --no-such-option"},
        {{"--port", "70000"}, 2, "bad or missing value for --port"},
        {{"--latency-ms"}, 2, "bad or missing value for --latency-ms"},
        {{"--no-serve", "--write-endpoints", empty.path()}, 2, "--no-serve needs fixed"},
        {{"--files", empty.path(), "--port", "0"}, 1, "demo file missing"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {ORV_DEMO_MIRROR_BIN};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // A mirror that accepted bad arguments would go on serving until the time limit kills it;
        // its code would then be 128 or more and fail the check.
        auto r = run_process(argv);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0] << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST(MirrorBinary, TakenPortsAreRefused) {
    // Stays alive through the whole loop, so that its two ports are really taken.
    MirrorProcess first;
    ASSERT_TRUE(first.ok()) << first.output();
    for (const std::string option : {"--port", "--status-port"}) {
        const int port = option == "--port" ? first.http_port() : first.status_port();
        // Only one port clashes in each round. The shorter limit of 20 seconds keeps the test from
        // waiting long if the second mirror starts after all.
        auto second = run_process({ORV_DEMO_MIRROR_BIN, option, std::to_string(port)}, "", 20);
        EXPECT_EQ(second.exit_code, 1) << option << "\n" << second.output;
    }
}

TEST(MirrorBinary, NoServeWritesTheFilesForFixedPorts) {
    TempFolder run;
    // Nothing listens here and the program ends by itself, so run_process is used, and the
    // addresses in the files can only come from the ports on the command line.
    auto r =
        run_process({ORV_DEMO_MIRROR_BIN, "--no-serve", "--port", "18765", "--status-port", "18766",
                     "--prepare-run-folder", run.path(), "--java", "/opt/java/bin/java"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(support::profile_read(run / "endpoints.ini", "endpoints", "official-auth"),
              "http://127.0.0.1:18765/authserver");
    EXPECT_EQ(support::profile_read(run / "vrnconfig.ini", "dedevodived", "java路径"),
              "/opt/java/bin/java");
}

// The served game version asks for the major version of the Java given with --java (read from
// its home's release file), and names none when that cannot be told.
TEST(MirrorBinary, TheGameVersionAsksForTheJavaGiven) {
    // Builds a small Java home with bin/java and a release file next to bin. The script prints
    // nothing, so the version can only come from the release file: "11.0.2" must give 11.
    TempFolder home;
    platform::make_folders(home / "bin");
    platform::write_private_file(home / "bin/java", "#!/bin/sh\n", 0700);
    platform::write_private_file(home / "release", "JAVA_VERSION=\"11.0.2\"\n", 0600);
    // A null value stands for no version named; the second path has no Java home around it.
    for (const auto& [java, major] : {std::pair{home / "bin/java", json(11)},
                                      std::pair{std::string("/nonexistent/bin/java"), json()}}) {
        SCOPED_TRACE(java);
        MirrorProcess mirror({"--java", java});
        ASSERT_TRUE(mirror.ok()) << mirror.output();
        httplib::Client http("127.0.0.1", mirror.http_port());
        auto manifest = http.Get("/mc/game/version_manifest.json");
        ASSERT_TRUE(manifest);
        const std::string url = json::parse(manifest->body)["versions"][0]["url"];
        const std::string path = url.substr(url.find('/', url.find("://") + 3));
        auto descriptor = http.Get(path);
        ASSERT_TRUE(descriptor);
        ASSERT_EQ(descriptor->status, 200) << path;
        const json doc = json::parse(descriptor->body);
        // A descriptor without the key counts as null, which equals the value expected in the
        // second round.
        EXPECT_EQ(doc.contains("javaVersion") ? doc["javaVersion"]["majorVersion"] : json(), major);
        EXPECT_EQ(mirror.stop(), 0) << mirror.output();
    }
}

}  // namespace
}  // namespace orv::test
