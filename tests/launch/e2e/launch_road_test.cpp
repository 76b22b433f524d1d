// Whole launches against the demo mirror and the mock account server: files fetched, the game
// started with the account's arguments, and every failure ending with the window reset.
#include <algorithm>
#include <filesystem>
#include <future>

#include <nlohmann/json.hpp>

#include "launch/version_list.h"
#include "launch_fixture.h"
#include "startup/password_file.h"
#include "startup/settings.h"

namespace orv::test {
namespace {

using launch::启动结局;

const std::string kPlayer = "DemoPlayer";

// An official account on the mock server (password "right"), the given password saved.
struct OfficialLogin : LaunchRoadTest {
    // The mock accepts only "right", so any other saved password sets up a refused log-in. The
    // account name goes under the same key that otherwise holds the offline player's name. A
    // failed ASSERT here leaves only this helper, and the calling test carries on.
    void official_account(const std::string& saved_password) {
        MockAccount account;
        account.username = "player@orv.test";
        account.password = "right";
        account.profiles = {{"OfficialName", "0123456789abcdef0123456789abcdef"}};
        auth.add_account(account);
        写配置(ini(), 节_启动器, "是否正版登陆", 真);
        写配置(ini(), 节_启动器, "玩家名字", account.username);
        ASSERT_TRUE(保存密码(game(), saved_password, 密码文件口令(设置(ini()))));
    }
};

TEST_F(LaunchRoadTest, ChildOnlyFolderFetchesParentAndLibrariesThenPlaysOffline) {
    // The launch runs on this thread and the result says the game has ended, so its recorded
    // output can be read at once.
    auto r = launch(false);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    EXPECT_TRUE(r.监视.已启动);
    EXPECT_EQ(r.监视.退出码, 0) << game_output();
    EXPECT_NE(game_output().find("DemoGame: " + kPlayer + " is playing demo-1.0-forge"),
              std::string::npos)
        << game_output();
    // The parent core arrived under its own name, and the libraries and natives came as kind 2.
    EXPECT_TRUE(platform::file_exists(launch::客户端jar路径(game(), demo::kVersion)));
    EXPECT_FALSE(platform::file_exists(game() + "/versions/demo-1.0/client.jar"));
    // Parent core, then (the question's default) the assets, then libraries and natives.
    EXPECT_EQ(ui.以("下载:"), (std::vector<std::string>{"下载:4", "下载:3", "下载:2"}));
    EXPECT_TRUE(ui.有("刷新版本列表"));
    EXPECT_TRUE(platform::file_exists(game() + "/natives/libdemo.so"));
    // Offline: no log-in, no token, and the id servers in offline mode give this player.
    EXPECT_EQ(argument_after("--accessToken"), "{}");
    EXPECT_EQ(argument_after("--uuid"), "41724ea1c3c233aa9af9a2648e7e7e53");
    EXPECT_EQ(auth.requests().size(), 0u);
    EXPECT_TRUE(platform::file_exists(game() + "/launcher_profiles.json"));
    // Only the last button event is compared, so the states shown during the launch don't matter.
    EXPECT_EQ(ui.以("按钮:").back(), "按钮:启动游戏:1");
}

TEST_F(LaunchRoadTest, AutoJoinPutsTheServerLast) {
    写配置(ini(), 节_统一登录, "auto", 真);
    // One setting string holds both options; the launch has to split it at the spaces into four
    // separate arguments.
    写配置(ini(), 节_统一登录, "autoserver", "--server play.orv.test --port 25566");
    写配置(ini(), 节_启动器, "后置参数", "");
    launch();
    auto args = game_arguments();
    // Stops here when there are fewer than four arguments, as end() - 4 below would then point
    // before the start of the vector.
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(args.end() - 4, args.end()),
              (std::vector<std::string>{"--server", "play.orv.test", "--port", "25566"}));
    EXPECT_NE(game_output().find("joining play.orv.test:25566"), std::string::npos)
        << game_output();
}

TEST_F(OfficialLogin, AccountPlaysWithTheServicesProfileAndToken) {
    official_account("right");
    auto r = launch();
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    EXPECT_EQ(argument_after("--username"), "OfficialName");
    EXPECT_EQ(argument_after("--uuid"), "0123456789abcdef0123456789abcdef");
    std::string token = argument_after("--accessToken");
    EXPECT_FALSE(token.empty());
    // "{}" is what an offline launch passes, so it would mean the log-in never supplied a token.
    EXPECT_NE(token, "{}");
    EXPECT_TRUE(ui.有("进度:联系登录服务器"));
    EXPECT_NE(game_output().find("access token given"), std::string::npos) << game_output();
}

TEST_F(OfficialLogin, WrongPasswordShowsTheServicesMessageAndEndsWithRestart) {
    official_account("wrong");
    auto r = launch();
    EXPECT_EQ(r.结局, 启动结局::失败);
    // back() on an empty vector is undefined, so the test must stop here if no box was shown.
    ASSERT_FALSE(ui.信息框记录.empty());
    const auto& box = ui.信息框记录.back();
    EXPECT_EQ(box.标题, "正版登录 :");
    EXPECT_TRUE(box.文本.ends_with("\r\n\r\n"));
    EXPECT_GT(box.文本.size(), 4u);  // the service's own message
    EXPECT_TRUE(ui.有("进度:登录失败"));
    EXPECT_EQ(ui.以("按钮:").back(), "按钮:重新启动:1");
    // The Java wrapper writes args.txt before it runs the game, and a missing file reads as no
    // arguments. An empty list therefore means that Java was never started.
    EXPECT_TRUE(game_arguments().empty());  // nothing was started
}

// The settings and the mock server hold the same token pair and UUID, so a launch finds a log-in
// that is still valid. Tests that need an invalid one change the server's side after SetUp.
struct UnifiedLogin : LaunchRoadTest {
    void SetUp() override {
        // Must come first: it prepares the run folder that the settings and the agent below are
        // written into.
        LaunchRoadTest::SetUp();
        写配置(ini(), 节_统一登录, "启用", 真);
        写配置(ini(), 节_统一登录, "ID", "demoserver");
        写配置(ini(), 节_统一登录, "TokenA", "access-1");
        写配置(ini(), 节_统一登录, "TokenC", "client-1");
        写配置(ini(), 节_统一登录, "UUID", "fedcba9876543210fedcba9876543210");
        auth.add_token("access-1", "client-1", {kPlayer, "fedcba9876543210fedcba9876543210"});
        std::string agent =
            platform::read_file(std::string(ORV_DEMO_FILES_DIR) + "/nide8auth.jar").value_or("");
        // An unreadable agent file was turned into empty text above; without this stop an empty
        // jar would be put in the run folder.
        ASSERT_FALSE(agent.empty());
        run.write(".minecraft/nide8auth.jar", agent);
    }
};

TEST_F(UnifiedLogin, ValidTokenPlaysWithTheAgentInFront) {
    auto r = launch();
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    EXPECT_EQ(r.监视.退出码, 0) << game_output();
    auto args = game_arguments();
    auto agent =
        std::find(args.begin(), args.end(), "-javaagent:" + game() + "/nide8auth.jar=demoserver");
    auto main_class = std::find(args.begin(), args.end(), "org.orv.demo.forge.ForgeLayer");
    // Java hands everything after the main class to the program, so the agent option has to stand
    // before it. A missing agent gives end(), which is before nothing, so that fails here too.
    EXPECT_LT(agent, main_class);
    EXPECT_NE(game_output().find("DemoAgent: unified-login agent for server demoserver"),
              std::string::npos);
    EXPECT_EQ(argument_after("--accessToken"), "access-1");
    EXPECT_EQ(argument_after("--uuid"), "fedcba9876543210fedcba9876543210");
    EXPECT_TRUE(ui.有("进度:检查JAVA"));
}

TEST_F(UnifiedLogin, ExpiredUnrenewableTokenEmptiesTheTokensAndOpensTheSettings) {
    auth.expire_tokens();
    // With renewal refused as well, the launch can't repair the expired token by itself.
    auth.set_refresh(MockAuthServer::RefreshMode::Fail);
    auto r = launch();
    // This counts as aborted, not failed as with a wrong password, though the button offers a
    // restart in both cases.
    EXPECT_EQ(r.结局, 启动结局::已中止);
    EXPECT_TRUE(ui.有("设置窗口"));
    EXPECT_EQ(ui.以("按钮:").back(), "按钮:重新启动:1");
    EXPECT_EQ(读配置(ini(), 节_统一登录, "TokenA"), "");
    EXPECT_EQ(读配置(ini(), 节_统一登录, "TokenC"), "");
    // Handed back to the owner, which dropped them from the shared state.
    ASSERT_TRUE(r.令牌.has_value());
    EXPECT_EQ(*r.令牌, (launch::账户令牌{"", "", ""}));
    EXPECT_TRUE(全局状态().TokenA.empty());
    EXPECT_TRUE(game_arguments().empty());
}

TEST_F(LaunchRoadTest, DebugLaunchWritesAScriptWhoseRunFillsTheDebugLog) {
    // The recording wrapper sends the game's output to game.out, which would keep it out of the
    // debug log, so this launch uses the real Java directly.
    写配置(ini(), 节_启动器, "java路径", java_);
    auto r = launch(true);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    EXPECT_TRUE(ui.有("进度:输出调试BAT"));
    EXPECT_TRUE(wait_for_text(run / "调试日志.txt", "DemoGame: " + kPlayer));
    // The script removes itself once the game has ended.
    for (int i = 0; i < 100 && platform::file_exists(run / "vrnlaunch.sh"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The loop above gives up after 100 waits of 50 ms, about 5 s, so a script that stays fails
    // here instead of hanging the test.
    EXPECT_FALSE(platform::file_exists(run / "vrnlaunch.sh"));
}

TEST_F(LaunchRoadTest, CrashReportInTheSharedFolderIsReported) {
    // The demo game crashes when it finds this file in its game folder; the content doesn't
    // matter.
    run.write(".minecraft/crash-me", "");
    auto r = launch();
    EXPECT_TRUE(r.监视.崩溃);
    EXPECT_TRUE(ui.有("信息框:游戏已崩溃，崩溃报告保存在 .minecraft/crash-reports"));
}

TEST_F(LaunchRoadTest, CrashReportInTheVersionsOwnFolderNamesThatFolder) {
    // A false value under the version's own name gives that version its own game folder, so
    // crash-me has to lie there instead of in .minecraft.
    写配置(ini(), 节_启动器, std::string(demo::kForgeVersion), 假);
    run.write(".minecraft/versions/demo-1.0-forge/crash-me", "");
    auto r = launch();
    EXPECT_TRUE(r.监视.崩溃);
    EXPECT_TRUE(ui.有(
        "信息框:游戏已崩溃，崩溃报告保存在 .minecraft/versions/demo-1.0-forge/crash-reports"));
}

TEST_F(LaunchRoadTest, AbortedDownloadStopsTheLaunchWithTheButtonReset) {
    // The port installed by SetUp reads this flag at each request and marks the request aborted
    // without fetching anything.
    abort_downloads = true;
    auto r = launch();
    EXPECT_EQ(r.结局, 启动结局::已中止);
    EXPECT_EQ(ui.以("按钮:").back(), "按钮:启动游戏:1");
    EXPECT_TRUE(ui.有("隐藏进度"));
    EXPECT_TRUE(game_arguments().empty());
}

TEST_F(LaunchRoadTest, AbortedLibraryDownloadAfterTheParentStopsTheLaunch) {
    // Replaces the port from SetUp. The parent core and the assets still download for real, so the
    // abort meets a launch that is already partly done.
    ui.下载 = [this](download::下载请求& r, std::stop_token stop) {
        if (r.下载类型 == download::下载种类::支持库) {
            r.下载中断 = true;
            return;
        }
        run_download(r, std::move(stop));
    };
    auto r = launch();
    EXPECT_EQ(r.结局, 启动结局::已中止);
    // The refused library request is recorded too, so the list equals that of a full launch; the
    // abort shows only in the result.
    EXPECT_EQ(ui.以("下载:"), (std::vector<std::string>{"下载:4", "下载:3", "下载:2"}));
    EXPECT_EQ(ui.以("按钮:").back(), "按钮:启动游戏:1");
    EXPECT_TRUE(game_arguments().empty());
}

TEST_F(LaunchRoadTest, JavaThatDoesNotExistEndsInAFailedStart) {
    // Overrides the wrapper path that SetUp wrote, so the launch gets through its downloads and
    // fails only when it starts Java.
    写配置(ini(), 节_启动器, "java路径", run / "no-such-java/bin/java");
    auto r = launch();
    EXPECT_FALSE(r.监视.已启动);
    EXPECT_TRUE(ui.有("信息框:游戏启动失败."));
    EXPECT_EQ(ui.以("按钮:").back(), "按钮:启动游戏:1");
    EXPECT_FALSE(ui.有("进入托盘"));
}

// A descriptor from the network whose game arguments try to run commands: they reach the game
// as text, in the normal road and through the debug script.
struct HostileDescriptor : LaunchRoadTest, ::testing::WithParamInterface<bool> {};

// Each text would create a marker file if a shell evaluated it: by $(...), by backticks, or by
// closing a quote and adding a command.
TEST_P(HostileDescriptor, ArgumentsNeverRunAnything) {
    const bool debug = GetParam();
    std::string marker = run / "pwned";
    auto json = nlohmann::ordered_json::parse(mirror_->content().forge_descriptor());
    // Each becomes one game argument of the descriptor.
    auto& game_args = json["arguments"]["game"];
    // Inserting at the front puts the three texts before the descriptor's own arguments, in
    // reverse order: the quote text ends up first and the $(...) text third.
    for (std::string text :
         {"$(touch " + marker + ")", "`touch " + marker + "2`", "'\"; touch " + marker + "3; #"})
        game_args.insert(game_args.begin(), text);
    std::string descriptor = json.dump();
    run.write(".minecraft/versions/demo-1.0-forge/demo-1.0-forge.json", descriptor);
    if (debug) 写配置(ini(), 节_启动器, "java路径", java_);

    auto r = launch(debug);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    // The game must be seen running before the markers are checked, since a launch that never got
    // that far would leave none either. The debug log is polled; the normal launch's output is
    // already there.
    if (debug) {
        EXPECT_TRUE(wait_for_text(run / "调试日志.txt", "is playing"));
    } else {
        EXPECT_NE(game_output().find("is playing"), std::string::npos) << game_output();
    }
    // The suffixes match the three texts above: none for $(...), 2 for the backticks and 3 for the
    // quotes.
    for (const char* suffix : {"", "2", "3"})
        EXPECT_FALSE(platform::file_exists(marker + suffix)) << suffix;
}

// Bool() yields false and true, so the test runs once as a normal launch and once through the
// debug script.
INSTANTIATE_TEST_SUITE_P(NormalAndDebug, HostileDescriptor, ::testing::Bool());

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The processes of this run folder (every one a launch starts names it: the game's natives
// folder, the debug script) whose command line, readable by every local user, holds the text.
// Other processes are left out: tests elsewhere on the machine may use the same tokens.
std::vector<std::string> command_lines_holding(const std::string& text, const std::string& run) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line = platform::read_file(entry.path() / "cmdline").value_or("");
        if (line.find(run) != std::string::npos && line.find(text) != std::string::npos)
            found.push_back(name + ": " + line);
    }
    return found;
}

enum class Account { Offline, Official, Unified };

// Every account kind, on the JDK and on a Java 8 home (a stand-in whose release file says 1.8
// and whose launcher runs the real one with the same arguments): while the game runs, its
// token stands in no process's command line, nor its player name in the game's, and the game
// still receives them.
struct SecretsOffTheCommandLine : UnifiedLogin,
                                  ::testing::WithParamInterface<std::tuple<Account, bool>> {
    void SetUp() override {
        UnifiedLogin::SetUp();
        auto [account, java8] = GetParam();
        if (account != Account::Unified) 写配置(ini(), 节_统一登录, "启用", 假);
        if (account == Account::Official) {
            MockAccount a;
            a.username = "player@orv.test";
            a.password = "right";
            a.profiles = {{"OfficialName", std::string(32, 'c')}};
            auth.add_account(a);
            写配置(ini(), 节_启动器, "是否正版登陆", 真);
            写配置(ini(), 节_启动器, "玩家名字", a.username);
            ASSERT_TRUE(保存密码(game(), "right", 密码文件口令(设置(ini()))));
        }
        if (java8) run.write("release", "JAVA_VERSION=\"1.8.0_402\"\n");
        写配置(ini(), 节_启动器, "后置参数", "--wait-for " + run / "go");
    }
};

TEST_P(SecretsOffTheCommandLine, WhileTheGameRuns) {
    Account account = std::get<0>(GetParam());
    auto played = std::async(std::launch::async, [this] { return launch(); });
    ASSERT_TRUE(wait_for_text(run / "wrap/game.out", "is playing")) << game_output();
    std::string token = argument_after("--accessToken");
    std::string name = argument_after("--username");
    std::vector<std::string> token_seen =
        token == "{}" ? std::vector<std::string>{} : command_lines_holding(token, run.path());
    // Player names are not unique to this launch: only the game's own command line is read.
    std::string pid = platform::read_file(run / "wrap/pid").value_or("");
    std::string game_line =
        platform::read_file("/proc/" + pid.substr(0, pid.find('\n')) + "/cmdline").value_or("");
    run.write("go", "");
    auto r = played.get();

    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    EXPECT_EQ(r.监视.退出码, 0) << game_output();
    EXPECT_TRUE(token_seen.empty()) << token_seen.front();
    EXPECT_NE(game_line.find("LaunchStub"), std::string::npos) << game_line;
    EXPECT_EQ(game_line.find("--username"), std::string::npos) << game_line;
    EXPECT_EQ(command_line().find(name), std::string::npos) << command_line();
    if (account == Account::Offline) {
        EXPECT_EQ(token, "{}");
        EXPECT_NE(game_output().find("access token none (offline)"), std::string::npos);
    } else {
        EXPECT_NE(token, "{}");
        EXPECT_NE(game_output().find("access token given, not in the command line"),
                  std::string::npos)
            << game_output();
    }
    EXPECT_EQ(name, account == Account::Official ? "OfficialName" : kPlayer);
    // The game's main class came through the stub's input, the stub's class stands in for it.
    EXPECT_NE(command_line().find("\norg.orv.launch.LaunchStub\n"), std::string::npos);
    EXPECT_EQ(command_line().find("org.orv.demo.forge.ForgeLayer"), std::string::npos);
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Account, bool>>& info) {
    static const char* const names[] = {"Offline", "Official", "Unified"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "OnJava8" : "OnJava17");
}

INSTANTIATE_TEST_SUITE_P(AccountsAndJavas, SecretsOffTheCommandLine,
                         ::testing::Combine(::testing::Values(Account::Offline, Account::Official,
                                                              Account::Unified),
                                            ::testing::Bool()),
                         case_name);

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The debug script hands the stub its input in a here-document: while its game runs, the token
// stands in no command line (the script's shells' included), the script shows the whole
// command with the token masked, and the game still gets it.
TEST_F(UnifiedLogin, DebugScriptKeepsTheTokenOffEveryCommandLine) {
    写配置(ini(), 节_启动器, "java路径", java_);
    写配置(ini(), 节_启动器, "后置参数", "--wait-for " + run / "go");
    auto played = std::async(std::launch::async, [this] { return launch(true); });
    ASSERT_TRUE(wait_for_text(run / "调试日志.txt", "is playing"));
    std::vector<std::string> seen = command_lines_holding("access-1", run.path());
    std::string script = platform::read_file(run / "vrnlaunch.sh").value_or("");
    run.write("go", "");
    EXPECT_EQ(played.get().结局, 启动结局::游戏已结束);

    EXPECT_TRUE(seen.empty()) << seen.front();
    std::string log = platform::read_file(run / "调试日志.txt").value_or("");
    EXPECT_NE(log.find("DemoGame: " + kPlayer), std::string::npos) << log;
    EXPECT_NE(log.find("access token given, not in the command line"), std::string::npos) << log;
    std::string shown = script.substr(0, script.find("\numask"));
    EXPECT_NE(shown.find("'--accessToken' '********'"), std::string::npos) << shown;
    EXPECT_NE(shown.find("'org.orv.demo.forge.ForgeLayer'"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("access-1"), std::string::npos) << shown;
}

}  // namespace
}  // namespace orv::test
