// The CLI's launch command as a player or a script runs it: a run folder holding only the
// Forge-style child, the demo mirror serving the rest, the exit status of the game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "demo_names.h"
#include "launch/command_line.h"
#include "launch/version_list.h"
#include "launch/waits.h"
#include "mirror_server.h"
#include "platform/child_status.h"
#include "platform/files.h"
#include "platform/process.h"
#include "run_folder.h"
#include "startup/password_file.h"
#include "startup/settings.h"
#include "startup/settings_file.h"
#include "support/demo_world.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

struct CliRun {
    int status = -1;
    std::string output;
};

// `input`: the command's standard input, e.g. a password as a player types it.
CliRun run_cli(const std::string& folder, const std::string& arguments,
               const std::string& input = "") {
    std::string command = "printf '%s' " + platform::sh_引用(input) + " | " +
                          platform::sh_引用(ORV_CLI_BIN) + " --dir " + platform::sh_引用(folder) +
                          " " + arguments + " 2>&1";
    CliRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        r.output.append(buffer, n);
    int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class CliLaunch : public ::testing::Test {
  protected:
    void start(demo::MirrorOptions options = demo::default_mirror_options()) {
        mirror_ = start_demo_mirror(std::move(options));
        ASSERT_TRUE(mirror_ && prepare_demo_run(*mirror_, run.path()));
    }
    std::string parent_jar() const { return launch::客户端jar路径(run / ".minecraft", "demo-1.0"); }

    std::unique_ptr<demo::DemoMirror> mirror_;
    TempFolder run;
};

TEST_F(CliLaunch, ChildOnlyFolderFetchesEverythingAndPlays) {
    start();
    CliRun r = run_cli(run.path(), "launch demo-1.0-forge --yes");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("DemoGame: DemoPlayer is playing demo-1.0-forge"), std::string::npos)
        << r.output;
    EXPECT_TRUE(platform::file_exists(parent_jar()));
    // The game's descriptor lists other systems' options under rules, and the library and class
    // paths the launcher gives itself: the game's JVM got the library path once and nothing else.
    auto jvm_at = r.output.find("DemoGame: JVM arguments [-Xmx");
    ASSERT_NE(jvm_at, std::string::npos) << r.output;
    std::string jvm = r.output.substr(jvm_at, r.output.find('\n', jvm_at) - jvm_at);
    EXPECT_EQ(jvm.find("-XstartOnFirstThread"), std::string::npos) << jvm;
    auto library_path = jvm.find("-Djava.library.path=");
    EXPECT_NE(library_path, std::string::npos) << jvm;
    EXPECT_EQ(jvm.find("-Djava.library.path=", library_path + 1), std::string::npos) << jvm;
    // Piped output has whole lines and no echo of the window's captions.
    EXPECT_EQ(r.output.find('\r'), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[按钮]"), std::string::npos) << r.output;
    // The version named by the setting "版本" is the default of the next launch.
    CliRun again = run_cli(run.path(), "launch");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("下载"), std::string::npos) << "files were fetched again";
}

// The game's process: the one of this run folder started through the launch stub; 0 while
// there is none. Its command line, one argument a line, in `line`.
long stub_process(const std::string& run, std::string& line) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        line = platform::read_file(entry.path() / "cmdline").value_or("");
        if (line.find(run) != std::string::npos && line.find("LaunchStub") != std::string::npos) {
            std::replace(line.begin(), line.end(), '\0', '\n');
            return std::stol(name);
        }
    }
    return 0;
}

// The official account of the demo mirror's log-in stand-in, played by the CLI: while the
// game runs its command line holds neither the token nor the account's name, and the game got
// both.
TEST_F(CliLaunch, OfficialAccountsTokenStaysOffTheGamesCommandLine) {
    start();
    std::string ini = run / "vrnconfig.ini";
    写配置(ini, 节_启动器, "是否正版登陆", 真);
    写配置(ini, 节_启动器, "玩家名字", "demo@orv.test");
    ASSERT_TRUE(保存密码(run / ".minecraft", "demo-password", 密码文件口令(设置(ini))));
    写配置(ini, 节_启动器, "后置参数", "--wait-for " + run / "go");
    auto played = std::async(std::launch::async,
                             [this] { return run_cli(run.path(), "launch demo-1.0-forge --yes"); });
    std::string line;
    bool seen =
        wait_until([&] { return stub_process(run.path(), line) != 0; }, std::chrono::seconds(120));
    run.write("go", "");
    CliRun r = played.get();
    ASSERT_TRUE(seen) << r.output;
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("DemoGame: OrvDemo is playing demo-1.0-forge"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("access token given, not in the command line"), std::string::npos)
        << r.output;
    for (const char* secret : {"--accessToken", "OrvDemo", "--username"})
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in\n" << line;
}

TEST_F(CliLaunch, CrashedGameEndsWithOneLineNamingTheReport) {
    start();
    platform::write_file_atomic(run / ".minecraft/crash-me", "");
    CliRun r = run_cli(run.path(), "launch demo-1.0-forge --yes");
    EXPECT_EQ(r.status, 3) << r.output;
    std::string line = "orvlauncher-cli: 游戏以退出状态 1 结束，崩溃报告: " + run.path() +
                       "/.minecraft/crash-reports/crash-";
    EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
}

TEST_F(CliLaunch, EachKindOfCrashIsDiagnosedAfterTheEndLine) {
    start();
    struct Case {
        const char* kind;
        const char* cause;
        const char* evidence;
    };
    const Case cases[] = {
        {"oom", "原因: 游戏的内存用完了", "java.lang.OutOfMemoryError: Java heap space"},
        {"missing-class", "原因: 找不到类 org/orv/demo/gone/GoneRenderer", "NoClassDefFoundError"},
        {"mixin", "原因: 模组 demomod 的 Mixin 没能应用到游戏上", "FAILED during APPLY"},
        {"dependency", "原因: 模组 Demo Mod 需要另一个模组", "which is missing!"},
    };
    for (const auto& c : cases) {
        platform::write_file_atomic(run / ".minecraft/crash-me", std::string(c.kind) + "\n");
        CliRun r = run_cli(run.path(), "launch demo-1.0-forge --yes");
        EXPECT_EQ(r.status, 3) << c.kind << "\n" << r.output;
        auto end_line = r.output.find("orvlauncher-cli: 游戏以退出状态 1 结束");
        auto cause = r.output.find(c.cause);
        EXPECT_NE(end_line, std::string::npos) << c.kind << "\n" << r.output;
        EXPECT_NE(cause, std::string::npos) << c.kind << "\n" << r.output;
        EXPECT_GT(cause, end_line) << c.kind;
        EXPECT_NE(r.output.find(c.evidence, cause), std::string::npos) << c.kind << "\n"
                                                                       << r.output;
    }
}

TEST_F(CliLaunch, DroppedParentCoreStopsCleanlyWithoutAHalfFile) {
    auto options = demo::default_mirror_options();
    options.truncate_paths = {"/v1/objects/*"};
    start(options);
    CliRun r = run_cli(run.path(), "launch demo-1.0-forge --yes");
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("DemoGame:"), std::string::npos) << r.output;
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_FALSE(platform::file_exists(parent_jar()));
    EXPECT_FALSE(platform::file_exists(run / ".minecraft/versions/demo-1.0/client.jar"));
    // No descriptor without its core either, so the next launch fetches both again.
    EXPECT_FALSE(platform::file_exists(launch::描述文件路径(run / ".minecraft", "demo-1.0")));
}

TEST_F(CliLaunch, VersionThatIsNotInstalledStartsNothing) {
    start();
    CliRun r = run_cli(run.path(), "launch demo-9.9 --yes");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("版本未安装: demo-9.9"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("检查资源文件"), std::string::npos) << r.output;
}

TEST_F(CliLaunch, DryRunPrintsTheCommandWithoutStartingIt) {
    start();
    CliRun r = run_cli(run.path(), "launch demo-1.0-forge --dry-run");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("org.orv.demo.forge.ForgeLayer"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("DemoGame:"), std::string::npos) << r.output;
}

TEST_F(CliLaunch, DryRunMasksTheStoredAccessToken) {
    start();
    std::string ini = run / "vrnconfig.ini";
    写配置(ini, 节_统一登录, "启用", 真);
    写配置(ini, 节_统一登录, "ID", "demo");
    写配置(ini, 节_统一登录, "TokenA", "tok-a-4f1e9c2d");
    写配置(ini, 节_统一登录, "TokenC", "tok-c");
    platform::make_folders(run / ".minecraft/versions/t");
    platform::write_file_atomic(run / ".minecraft/versions/t/t.json",
                                R"({"id":"t","mainClass":"a.Main",)"
                                R"("minecraftArguments":"--accessToken ${auth_access_token}"})");
    CliRun r = run_cli(run.path(), "launch t --dry-run");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("tok-a-4f1e9c2d"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("'--accessToken' '********'"), std::string::npos) << r.output;
    // Asked for, the token is shown where the mask stood.
    CliRun shown = run_cli(run.path(), "launch t --dry-run --show-secrets");
    EXPECT_EQ(shown.status, 0) << shown.output;
    EXPECT_NE(shown.output.find("'--accessToken' 'tok-a-4f1e9c2d'"), std::string::npos)
        << shown.output;
    EXPECT_EQ(shown.output.find("********"), std::string::npos) << shown.output;
}

// Ctrl-C while the game runs: the launch stops, the CLI ends with status 130 and the game goes
// on. A run folder with every file present and a Java stand-in that never ends.
TEST(CliInterrupt, CtrlCWhileTheGameRunsEndsWithStatus130) {
    TempFolder run;
    std::string ini = run / "vrnconfig.ini";
    写配置(ini, 节_启动器, "玩家名字", "Steve");
    写配置(ini, 节_启动器, "最大内存", "512");
    写配置(ini, 节_启动器, "java路径", run / "java");
    platform::write_private_file(run / "java", "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 600\n",
                                 0700);
    run.write(".minecraft/versions/v/v.json", R"({"id":"v","mainClass":"net.Main"})");
    run.write(".minecraft/versions/v/v.jar", "game");
    long cli = launch::进程号(platform::进程_启动(
        {"/bin/sh",
         {"-c", "exec \"$0\" --dir \"$1\" launch v </dev/null >\"$1/cli.out\" 2>&1", ORV_CLI_BIN,
          run.path()},
         "",
         {}}));
    ASSERT_GT(cli, 0);
    std::string text;
    bool started = wait_until([&] {
        text = platform::read_file(run / "java.pid").value_or("");
        return text.find('\n') != std::string::npos;
    });
    long game = launch::进程号(text.substr(0, text.find('\n')));
    ::kill(static_cast<pid_t>(cli), SIGINT);
    platform::ChildPoll end;
    bool ended = wait_until([&] { return (end = platform::poll_child(cli)).ended; },
                            std::chrono::seconds(5));
    if (!ended) ::kill(static_cast<pid_t>(cli), SIGKILL);
    std::string output = platform::read_file(run / "cli.out").value_or("");
    EXPECT_TRUE(started) << output;
    EXPECT_TRUE(ended) << "the CLI did not end after Ctrl-C\n" << output;
    EXPECT_EQ(end.exit_status, 130) << output;
    EXPECT_NE(output.find("启动已中断"), std::string::npos) << output;
    // The game was not taken down with the launcher.
    ASSERT_GT(game, 0);
    EXPECT_EQ(::kill(static_cast<pid_t>(game), 0), 0);
    ::kill(static_cast<pid_t>(game), SIGKILL);
}

// The Microsoft stand-ins answering at once, the game token announced with `token_seconds`.
demo::MirrorOptions microsoft_options(int token_seconds) {
    auto options = demo::default_mirror_options();
    options.microsoft.interval = 1;
    options.microsoft.pending_polls = 1;
    options.microsoft.game_token_seconds = token_seconds;
    return options;
}

TEST_F(CliLaunch, AMicrosoftAccountLogsInIsStoredAndPlays) {
    start(microsoft_options(86400));
    CliRun login = run_cli(run.path(), "account add microsoft --no-qr");
    ASSERT_EQ(login.status, 0) << login.output;
    EXPECT_NE(login.output.find("输入代码: "), std::string::npos) << login.output;
    EXPECT_NE(login.output.find("已添加并设为当前: "), std::string::npos) << login.output;
    const int requests = mirror_->microsoft().token_requests();
    CliRun r = run_cli(run.path(), "launch demo-1.0-forge --yes");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("DemoGame: OrvMicrosoft is playing demo-1.0-forge | "),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("access token given, not in the command line | --userType msa"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(mirror_->microsoft().token_requests(), requests) << "a live token is not renewed";
}

// The stored game token has run out: each launch renews it from the refresh token without a
// word to the player, the rotated refresh token stored for the next; a refresh token the
// service turns down stops the launch asking for a new log-in.
TEST_F(CliLaunch, AnExpiredMicrosoftTokenIsRenewedSilentlyUntilTheRefreshIsRefused) {
    start(microsoft_options(0));
    ASSERT_EQ(run_cli(run.path(), "account add microsoft --no-qr").status, 0);
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        const int requests = mirror_->microsoft().token_requests();
        CliRun r = run_cli(run.path(), "launch demo-1.0-forge --yes");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("DemoGame: OrvMicrosoft is playing"), std::string::npos)
            << r.output;
        // The stand-in forgets a refresh token once used: the second renewal works only with
        // the one the first stored.
        EXPECT_EQ(mirror_->microsoft().token_requests(), requests + 1);
        EXPECT_EQ(r.output.find("重新登录"), std::string::npos) << r.output;
    }
    auto switches = mirror_->microsoft().switches();
    switches.refuse_refresh = true;
    mirror_->microsoft().set_switches(switches);
    CliRun refused = run_cli(run.path(), "launch demo-1.0-forge --yes");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("微软账户的登录已失效，请重新登录"), std::string::npos)
        << refused.output;
    EXPECT_EQ(refused.output.find("DemoGame:"), std::string::npos) << "the game was started";
}

// An external server added from its front page, the second of the user's two profiles picked,
// the password piped in: the game plays through the agent, which got the server's API root;
// the list then shows both kinds and never a secret.
TEST_F(CliLaunch, AnExternalAccountPlaysThroughTheAgentAndTheListShowsBothKinds) {
    start(microsoft_options(86400));
    ASSERT_EQ(run_cli(run.path(), "account add microsoft --no-qr").status, 0);
    const std::string api = mirror_->base_url() + std::string(demo::kSkinSiteApi);
    CliRun login = run_cli(
        run.path(),
        "account add external " + platform::sh_引用(mirror_->base_url() + "/skin/") + " --user " +
            std::string(demo::kDefaultUser) + " --profile " + std::string(demo::kSecondProfileName),
        std::string(demo::kDefaultPassword) + "\n");
    ASSERT_EQ(login.status, 0) << login.output;
    CliRun r = run_cli(run.path(), "launch demo-1.0-forge --yes");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("DemoGame: " + std::string(demo::kSecondProfileName) + " is playing"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("DemoInjectorAgent: API root " + api + " | prefetched metadata {"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("--userType mojang | authlib-injector agent for " + api),
              std::string::npos)
        << r.output;

    CliRun list = run_cli(run.path(), "account list --json");
    ASSERT_EQ(list.status, 0) << list.output;
    auto doc = nlohmann::json::parse(list.output, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << list.output;
    std::set<std::string> kinds;
    for (const auto& a : doc["accounts"]) kinds.insert(a.value("kind", ""));
    EXPECT_TRUE(kinds.count("microsoft") && kinds.count("external")) << list.output;
    for (const char* secret :
         {"game-", "refresh-", "accessToken", "refreshToken", demo::kDefaultPassword.data()})
        EXPECT_EQ(list.output.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace orv::test
