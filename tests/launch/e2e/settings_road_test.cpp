// Launches on settings that other processes share, that other editors shaped, and whose
// secrets belong to another server than the one the run folder names now.
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "launch_fixture.h"
#include "platform/process.h"
#include "startup/password_file.h"
#include "startup/server_binding.h"
#include "startup/settings.h"
#include "support/text_encoding.h"

namespace orv::test {
namespace {

using launch::启动结局;

const std::string kUuid = "fedcba9876543210fedcba9876543210";

struct SettingsRoad : LaunchRoadTest {
    // A unified-login account whose tokens the mock server issued, with the agent in place.
    void unified_account() {
        写配置(ini(), 节_统一登录, "启用", 真);
        写配置(ini(), 节_统一登录, "ID", "demoserver");
        写配置(ini(), 节_统一登录, "TokenA", "access-1");
        写配置(ini(), 节_统一登录, "TokenC", "client-1");
        写配置(ini(), 节_统一登录, "UUID", kUuid);
        auth.add_token("access-1", "client-1", {"DemoPlayer", kUuid});
        std::string agent =
            platform::read_file(std::string(ORV_DEMO_FILES_DIR) + "/nide8auth.jar").value_or("");
        ASSERT_FALSE(agent.empty());
        run.write(".minecraft/nide8auth.jar", agent);
    }
    // The run folder's endpoints.ini with the unified-login service moved to another server.
    void move_unified_login_to(const MockAuthServer& other) {
        std::string text = platform::read_file(run / "endpoints.ini").value_or("");
        for (auto [from, to] : {std::pair{auth.unified_api(), other.unified_api()},
                                std::pair{auth.unified_web(), other.unified_web()}})
            text.replace(text.find(from), from.size(), to);
        run.write("endpoints.ini", text);
    }

    struct CliRun {
        int status = -1;
        std::string output;
    };
    // The CLI binary on the run folder, bounded by `timeout`; output kept in its own file so
    // several can run at once.
    CliRun cli(const std::string& arguments, const std::string& name = "cli") {
        std::string out = run / (name + ".out");
        std::string command = "timeout 120 " + platform::sh_引用(ORV_CLI_BIN) + " --dir " +
                              platform::sh_引用(run.path()) + " " + arguments + " </dev/null >" +
                              platform::sh_引用(out) + " 2>&1";
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, platform::read_file(out).value_or("")};
    }
};

// A shared modpack ships its own endpoints.ini: the player's tokens never reach its server,
// nor does its agent file reach the game.
TEST_F(SettingsRoad, ModpackServerGetsNoTokenAndServesNoAgent) {
    unified_account();
    launch();  // binds the tokens to the server that issued them
    ASSERT_TRUE(ui.有("进度:登录成功"));
    MockAuthServer modpack;
    modpack.set_agent("PK\x03\x04 not the real agent");
    move_unified_login_to(modpack);
    platform::remove_file(game() + "/nide8auth.jar");
    platform::remove_file(run / "wrap/args.txt");
    platform::remove_file(run / "wrap/stdin.txt");
    auth.clear_requests();

    auto r = launch();
    EXPECT_EQ(r.结局, 启动结局::已中止);
    EXPECT_TRUE(modpack.requests().empty());
    EXPECT_TRUE(auth.requests().empty());
    ASSERT_FALSE(ui.信息框记录.empty());
    EXPECT_NE(ui.信息框记录.back().文本.find(modpack.unified_api()), std::string::npos);
    EXPECT_TRUE(ui.有("设置窗口"));
    EXPECT_TRUE(game_arguments().empty());
    EXPECT_FALSE(platform::file_exists(game() + "/nide8auth.jar"));
    EXPECT_EQ(读配置(ini(), 节_统一登录, "TokenA"), "access-1");
}

TEST_F(SettingsRoad, SavedPasswordGoesOnlyToTheServerItWasSavedFor) {
    auth.add_account({"player@orv.test", "right", {{"OfficialName", kUuid}}, "", ""});
    写配置(ini(), 节_启动器, "是否正版登陆", 真);
    写配置(ini(), 节_启动器, "玩家名字", "player@orv.test");
    ASSERT_TRUE(保存密码(game(), "right", 密码文件口令(设置(ini()))));
    写配置(ini(), 节_启动器, 键_正版服务器, "https://auth.home.test");

    auto r = launch();
    EXPECT_EQ(r.结局, 启动结局::失败);
    EXPECT_TRUE(auth.requests().empty());
    ASSERT_FALSE(ui.信息框记录.empty());
    EXPECT_EQ(ui.信息框记录.back().标题, "正版登录 :");
    EXPECT_NE(ui.信息框记录.back().文本.find("https://auth.home.test"), std::string::npos);
    EXPECT_EQ(ui.以("按钮:").back(), "按钮:重新启动:1");
    EXPECT_TRUE(game_arguments().empty());
}

// Two terminal launches find the token expired at once: both play, the token is renewed
// once, and the renewed token is what the file keeps.
TEST_F(SettingsRoad, TwoCliLaunchesWithAnExpiredTokenBothPlay) {
    写配置(ini(), 节_启动器, "java路径", java_);
    ASSERT_EQ(cli("launch demo-1.0-forge --yes").status, 0);  // fetches every file once
    unified_account();
    auth.expire_tokens();
    CliRun a, b;
    std::thread first([&] { a = cli("launch demo-1.0-forge --yes", "a"); });
    std::thread second([&] { b = cli("launch demo-1.0-forge --yes", "b"); });
    first.join();
    second.join();
    for (const CliRun* r : {&a, &b}) {
        EXPECT_EQ(r->status, 0) << r->output;
        EXPECT_NE(r->output.find("DemoAgent: unified-login agent for server demoserver"),
                  std::string::npos)
            << r->output;
    }
    EXPECT_EQ(auth.count("/api/demoserver/authserver/refresh"), 1u);
    EXPECT_TRUE(读配置(ini(), 节_统一登录, "TokenA").starts_with("renewed-"));
    EXPECT_EQ(读配置(ini(), 节_统一登录, "TokenC"), "client-1");
}

// A settings file saved as UTF-8 with its mark, with old Mac line ends and no end on its last
// line, reads as its keys: the player keeps the name, nothing is appended.
TEST_F(SettingsRoad, CliReadsOtherEditorsFileShapes) {
    std::string text = support::gbk_to_utf8(platform::read_file(ini()).value_or(""));
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\r");
    text = "\xEF\xBB\xBF" + text.substr(0, text.size() - 1);
    run.write("vrnconfig.ini", text);
    CliRun r = cli("launch demo-1.0-forge --dry-run");
    EXPECT_EQ(r.status, 0) << r.output;  // a name was found
    EXPECT_NE(r.output.find("'-Xmx512M'"), std::string::npos) << r.output;
    EXPECT_EQ(platform::read_file(ini()).value_or(""), text);
}

TEST_F(SettingsRoad, CliLaunchWithoutAPlayerNameStops) {
    写配置(ini(), 节_启动器, "玩家名字", "");
    for (const char* arguments : {"launch demo-1.0-forge --dry-run", "launch demo-1.0-forge"}) {
        CliRun r = cli(arguments);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("请确认玩家名至少有3个字符（一个汉字算2个）。"), std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("--username"), std::string::npos) << r.output;
    }
    EXPECT_TRUE(game_arguments().empty());
}

}  // namespace
}  // namespace orv::test
