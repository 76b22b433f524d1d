/*
 * Tests the account routines against a mock server: logging in and out, the token check before a
 * launch, the agent file, the auto-join settings and the worker that runs a log-in off the
 * caller's thread. The routines work on account values taken out of the shared state, and the
 * result is applied back by the fake window or by check(). The assertions then compare the shared
 * state, the settings file, the boxes and form of the fake windows, and the requests the server
 * recorded. The fixture is built anew for each test, but tests that loop over a table carry its
 * state from row to row unless they reset it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "auth/account_actions.h"
#include "auth/account_worker.h"
#include "auth/unified_login.h"
#include "fake_account_port.h"
#include "platform/files.h"
#include "startup/server_binding.h"
#include "startup/settings.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "startup/token_protection.h"
#include "support/mock_auth_server.h"
#include "support/profile_file.h"
#include "support/temp_folder.h"

namespace orv::auth {
namespace {

using test::FakeAccountWindow;
using test::FakeLaunchWindow;
using test::MockAuthServer;

// Begins with the ZIP signature that AgentFile shows to be required of a download. The space after
// \x04 ends the hex escape; a letter "a" directly behind it would be read as another hex digit.
constexpr std::string_view kZip = "PK\x03\x04 agent bytes";

class Accounts : public testing::Test {
  protected:
    void SetUp() override {
        state.置运行目录(folder.path());
        state.端点.official_auth = server.official_auth();
        state.端点.unified_api = server.unified_api();
        state.端点.unified_web = server.unified_web();
        options.官方地址 = server.official_auth();
        // Short, so that a request which stalls fails its test quickly;
        // ClosingTheWindowMidRequestStopsTheWorker raises it on purpose.
        options.限制.停滞超时秒 = 2;
        // Two accounts with the same password: the first owns a game profile, the second has none,
        // which makes a log-in fail although the credentials are right.
        server.add_account({"steve@example.com", "s3cret-pw", {{"Steve", "id-steve"}}, "", ""});
        server.add_account({"nogame", "s3cret-pw", {}, "", ""});
    }
    // Reads through the settings layer, which gives tokens back in the clear. Tests that care how
    // a token rests in the file read the raw file or use profile_read instead.
    std::string setting(const char* key) { return 读配置(state.配置文件, 节_统一登录, key); }
    // Built afresh on each call, so a test may change an endpoint, the run folder or a limit right
    // up to the moment it calls a routine.
    账户环境 env() { return {设置(state.配置文件), state.游戏目录, state.端点, options}; }

    // The window's handlers: the action on the form and the account as they are, the result
    // applied.
    int login(FakeAccountWindow& w) {
        return w.apply(账户_登录(w.form, 账户状态_取自(state), env()), state);
    }
    void logout(FakeAccountWindow& w) {
        w.apply(账户_退出(w.form, 账户状态_取自(state), env()), state);
    }
    // The launch thread's call: the account values out of the shared state and back.
    令牌检查结果 check(共享状态& s, FakeLaunchWindow& launch) {
        // Everything comes from s, not from the fixture's state, so that two launches can run with
        // separate copies of the account.
        账户状态 account = 账户状态_取自(s);
        账户环境 e{设置(s.配置文件), s.游戏目录, s.端点, options};
        令牌检查结果 result = 统一登录_令牌检查(account, e, s.当前版本, launch);
        // Applied whatever the result is: a check that fails may have dropped the tokens, and the
        // shared state has to lose them too.
        账户状态_应用(s, account);
        return result;
    }
    令牌检查结果 check(FakeLaunchWindow& launch) { return check(state, launch); }

    // A unified-login account logged in with tokens the server knows.
    void logged_in_account() {
        // Fills the shared state, but of the account values only the UUID goes to the settings
        // file. A token that a test later finds in the file was therefore written by the test
        // itself or by the routine it called.
        state.统一登录启用 = true;
        state.统一登录ID = "srv1";
        state.统一登录地址 = 统一登录_API根(server.unified_api(), "srv1");
        state.TokenA = "tokA-secret";
        state.TokenC = "tokC-secret";
        state.UUID = "id-steve";
        state.当前版本 = "1.12.2";
        写配置(state.配置文件, 节_统一登录, "UUID", "id-steve");
        server.add_token("tokA-secret", "tokC-secret", {"Steve", "id-steve"});
        // With the agent file in place the check gets as far as the token; without it, it would
        // first have to fetch the file.
        folder.write(".minecraft/nide8auth.jar", kZip);
    }
    // The settings window with 选_统一登录 ticked, logged out.
    void unified_form(const std::string& name, const std::string& password, const std::string& id) {
        window.form.统一登录 = true;
        window.form.名字 = name;
        window.form.密码 = password;
        window.form.服务器ID = id;
        // A read-only password field makes the log-in answer that neither kind of log-in is
        // chosen, so it has to be cleared here.
        window.form.布局.密码只读 = false;
        // The caption changes the outcome: with this text a successful log-in shows no box, with
        // "保存" it does.
        window.form.布局.保存文本 = "登录&保存";
    }
    // The settings window with 选_正版登录 ticked.
    void official_form(const std::string& name, const std::string& password) {
        // Resets the whole form, so that a unified log-in ticked earlier in the same test does not
        // survive.
        window.form = {};
        window.form.正版登录 = true;
        window.form.名字 = name;
        window.form.密码 = password;
        window.form.布局.密码只读 = false;
    }

    test::TempFolder folder;
    MockAuthServer server;
    共享状态 state;
    认证选项 options;
    FakeAccountWindow window;
};

// Each row trips one guard and expects its message as the only box. No row sets a server ID, so
// the first four also show that the ID is checked last. Missing input gives 1, while the two cases
// where the form is not open for a log-in give 0.
TEST_F(Accounts, LoginGuardsAskBeforeAnyRequest) {
    struct Case {
        bool name_read_only, password_read_only;
        const char* name;
        const char* password;
        const char* message;
        int result;
    } cases[] = {
        {true, false, "a", "b", "您已经登录了！", 0},
        {false, true, "a", "b", "未选择正版登录或统一通行证！", 0},
        {false, false, "", "b", "请输入账户名称。", 1},
        {false, false, "a", "", "请输入账户密码。", 1},
        {false, false, "a", "b", "请输入统一通行证服务器ID。", 1},
    };
    for (const auto& c : cases) {
        FakeAccountWindow w;
        w.form.统一登录 = true;
        w.form.名字 = c.name;
        w.form.布局.名字只读 = c.name_read_only;
        w.form.密码 = c.password;
        w.form.布局.密码只读 = c.password_read_only;
        EXPECT_EQ(login(w), c.result) << c.message;
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_EQ(w.boxes[0].文本, c.message);
    }
    EXPECT_TRUE(server.requests().empty());
}

// The password is right but the account has no profile, so the service accepts it and the log-in
// must still fail. Neither the token nor the 启用 switch may be left behind from the half-finished
// attempt.
TEST_F(Accounts, UnifiedLoginWithoutProfileStoresNothing) {
    unified_form("nogame", "s3cret-pw", "srv1");
    EXPECT_EQ(login(window), 1);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].文本, "用户未注册\r\n\r\n");
    EXPECT_EQ(window.boxes[0].图标, 信息框图标::警告);
    EXPECT_EQ(setting("TokenA"), "");
    EXPECT_EQ(setting("启用"), "");
    EXPECT_TRUE(state.TokenA.empty());
}

TEST_F(Accounts, UnifiedLoginStoresTokensAndSwitchesLayoutQuietly) {
    unified_form("steve@example.com", "s3cret-pw", "srv1");
    EXPECT_EQ(login(window), 0);
    EXPECT_TRUE(window.boxes.empty());  // "登录&保存": the save follows, no box
    EXPECT_EQ(server.requests().at(0).path, "/api/srv1/authserver/authenticate");
    EXPECT_EQ(setting("启用"), "真");
    EXPECT_EQ(setting("TokenA"), "access-1");
    EXPECT_EQ(setting("TokenC"), "client-1");
    EXPECT_EQ(setting("UUID"), "id-steve");
    EXPECT_EQ(setting("ID"), "");  // the save handler writes it
    // The addresses that issued the tokens are stored beside them;
    // TokensAreNeverSentToAnotherServer depends on this record to tell a foreign server.
    EXPECT_EQ(setting("TokenServer"), server.unified_api());
    EXPECT_EQ(setting("AgentServer"), server.unified_web());
    // The tokens rest protected in the file, never in the clear.
    std::string file = platform::read_file(state.配置文件).value_or("");
    EXPECT_EQ(file.find("access-1"), std::string::npos);
    EXPECT_EQ(file.find("client-1"), std::string::npos);
    EXPECT_EQ(state.统一登录地址, server.unified_api() + "/srv1/");
    EXPECT_EQ(window.form.布局.名字标签, "当前账户");
    EXPECT_TRUE(window.form.布局.名字只读);
    EXPECT_FALSE(window.form.布局.密码可视);
    EXPECT_FALSE(window.form.布局.密码标签可视);
    EXPECT_TRUE(window.form.布局.退出账户可视);
}

// The same log-in as in the test before with only the caption changed, which shows that the
// caption alone decides about the box.
TEST_F(Accounts, LoginSuccessBoxOnlyWithPlainSaveCaption) {
    unified_form("steve@example.com", "s3cret-pw", "srv1");
    window.form.布局.保存文本 = "保存";
    EXPECT_EQ(login(window), 0);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].文本, "Steve 登录成功！\r\n");
}

// Both attempts use one window, so box 0 is the refusal and box 1 the success, and each sends one
// authenticate request, hence the count of 2. The empty TokenA shows that an official log-in
// stores no token in the unified section.
TEST_F(Accounts, OfficialLoginChecksCredentialsOnly) {
    official_form("steve@example.com", "wrong");
    EXPECT_EQ(login(window), 1);
    EXPECT_EQ(window.boxes.at(0).文本, "无效的凭据，用户名或密码错误。\r\n\r\n");
    window.form.密码 = "s3cret-pw";
    EXPECT_EQ(login(window), 0);
    EXPECT_EQ(window.boxes.at(1).文本, "Steve 登录成功！\r\n");
    EXPECT_EQ(server.count("/official/authenticate"), 2u);
    EXPECT_EQ(setting("TokenA"), "");
}

// The whole progress list is compared, so an added, missing or reordered step fails the test as
// well as a needless refresh.
TEST_F(Accounts, TokenCheckWithValidTokenValidatesOnce) {
    logged_in_account();
    FakeLaunchWindow launch;
    EXPECT_EQ(check(launch), 令牌检查结果::继续);
    EXPECT_EQ(server.count("/api/srv1/authserver/validate"), 1u);
    EXPECT_EQ(server.count("/api/srv1/authserver/refresh"), 0u);
    EXPECT_EQ(launch.progress,
              (std::vector<std::string>{"统一通行证", "联系登录服务器", "登录成功"}));
    EXPECT_TRUE(launch.boxes.empty());
}

// An expired token costs no new log-in as long as the service renews it. The renewed access token
// must reach both the state and the file while the client token stays the same. The file held only
// the UUID before, so the other values read back were written by the renewal.
TEST_F(Accounts, TokenCheckRenewsAnExpiredToken) {
    logged_in_account();
    server.expire_tokens();
    FakeLaunchWindow launch;
    EXPECT_EQ(check(launch), 令牌检查结果::继续);
    EXPECT_TRUE(state.TokenA.starts_with("renewed-"));
    EXPECT_EQ(setting("TokenA"), state.TokenA);
    EXPECT_EQ(setting("TokenC"), "tokC-secret");
    EXPECT_EQ(setting("UUID"), "id-steve");
    EXPECT_EQ(setting("启用"), "真");
    EXPECT_EQ(launch.progress.back(), "令牌失效延长");
}

// A refused renewal ends the session: one attempt, no retry, then the box and one request to log
// in again. The tokens go from state and file alike, but the UUID is cleared in the state only and
// stays in the file.
TEST_F(Accounts, TokenCheckDropsATokenThatCannotBeRenewed) {
    logged_in_account();
    server.expire_tokens();
    server.set_refresh(MockAuthServer::RefreshMode::Fail);
    FakeLaunchWindow launch;
    EXPECT_EQ(check(launch), 令牌检查结果::令牌失效);
    EXPECT_EQ(server.count("/api/srv1/authserver/refresh"), 1u);
    EXPECT_TRUE(state.TokenA.empty() && state.TokenC.empty() && state.UUID.empty());
    EXPECT_EQ(setting("TokenA"), "");
    EXPECT_EQ(setting("TokenC"), "");
    EXPECT_EQ(setting("UUID"), "id-steve");
    ASSERT_EQ(launch.boxes.size(), 1u);
    EXPECT_EQ(launch.boxes[0].文本, "登录令牌已失效，请使用密码重新登录统一通行证。");
    EXPECT_EQ(launch.boxes[0].标题, "统一通行证 :");
    EXPECT_EQ(launch.relogins, 1);
    EXPECT_EQ(launch.progress.back(), "令牌失效");
}

// A failed connection says nothing about the token, so the check neither drops it nor stops the
// launch, unlike a renewal that the service refuses.
TEST_F(Accounts, UnreachableServiceLetsTheLaunchGoOn) {
    logged_in_account();
    state.统一登录地址 = MockAuthServer::unreachable_base() + "/srv1/";
    FakeLaunchWindow launch;
    EXPECT_EQ(check(launch), 令牌检查结果::继续);
    EXPECT_EQ(state.TokenA, "tokA-secret");
}

// Two launches find the token expired at the same moment, each with its own copy of the
// account (two processes): the renewal happens once, both play, and the newest token stays.
TEST_F(Accounts, TwoLaunchesRenewingAtOnceBothPlayWithTheNewestToken) {
    logged_in_account();
    // a and b below are separate objects naming the same run folder, so the settings file is the
    // place where one launch can find the token the other has renewed.
    写配置(state.配置文件, 节_统一登录, "TokenA", state.TokenA);
    写配置(state.配置文件, 节_统一登录, "TokenC", state.TokenC);
    server.expire_tokens();
    共享状态 a, b;
    for (共享状态* s : {&a, &b}) {
        s->置运行目录(folder.path());
        s->端点 = state.端点;
        s->统一登录启用 = true;
        s->统一登录ID = state.统一登录ID;
        s->统一登录地址 = state.统一登录地址;
        s->TokenA = state.TokenA;
        s->TokenC = state.TokenC;
        s->当前版本 = state.当前版本;
    }
    // Each thread touches its own state, window and result, and the results are read only after
    // both joins, so the test needs no lock of its own.
    FakeLaunchWindow launch_a, launch_b;
    令牌检查结果 result_a{}, result_b{};
    std::thread first([&] { result_a = check(a, launch_a); });
    std::thread second([&] { result_b = check(b, launch_b); });
    first.join();
    second.join();
    EXPECT_EQ(result_a, 令牌检查结果::继续);
    EXPECT_EQ(result_b, 令牌检查结果::继续);
    // The point of the test: two launches that did not wait for each other would each send a
    // refresh with the same old token and make this 2.
    EXPECT_EQ(server.count("/api/srv1/authserver/refresh"), 1u);
    EXPECT_TRUE(a.TokenA.starts_with("renewed-"));
    EXPECT_EQ(a.TokenA, b.TokenA);
    EXPECT_EQ(setting("TokenA"), a.TokenA);
    EXPECT_EQ(setting("TokenC"), "tokC-secret");
    // The UUID is not among the values copied into a and b above, so it must have come from the
    // check.
    EXPECT_EQ(b.UUID, "id-steve");
}

// An outage never logs the player out: whether validation or renewal meets it, the stored
// token stays and the launch goes on with it.
TEST_F(Accounts, OutageKeepsTheTokenAndTheLaunchGoesOn) {
    using F = MockAuthServer::Fault;
    // only_path confines the fault to one request. In the three refresh rows the validation is
    // still answered properly, so the token is found expired and the failure is met at the
    // renewal.
    struct Case {
        const char* name;
        bool expired;
        F fault;
        const char* only_path;
    } cases[] = {
        {"validate 503", false, F::Outage, "/validate"},
        {"refresh 503", true, F::Outage, "/refresh"},
        {"refresh cut short", true, F::CutShort, "/refresh"},
        {"refresh error page", true, F::NotJson, "/refresh"},
    };
    for (const auto& c : cases) {
        // Repeated for each row because the state, the file and the server's tokens carry over,
        // and an earlier row may have expired them.
        logged_in_account();
        写配置(state.配置文件, 节_统一登录, "TokenA", "tokA-secret");
        if (c.expired) server.expire_tokens();
        server.set_fault(c.fault, c.only_path);
        FakeLaunchWindow launch;
        EXPECT_EQ(check(launch), 令牌检查结果::继续) << c.name;
        EXPECT_EQ(state.TokenA, "tokA-secret") << c.name;
        EXPECT_EQ(setting("TokenA"), "tokA-secret") << c.name;
        EXPECT_EQ(launch.relogins, 0) << c.name;
        EXPECT_TRUE(launch.boxes.empty()) << c.name;
        server.set_fault(F::None);
    }
}

// profile_write goes past the settings layer and so leaves the tokens readable in the file. The
// token is still valid, so nothing needs renewing, yet the check must rewrite both in protected
// form without changing what setting() returns.
TEST_F(Accounts, ClearTokenOfAnOlderFileIsProtectedAfterACheck) {
    logged_in_account();
    support::profile_write(state.配置文件, 节_统一登录, "TokenA", "tokA-secret");
    support::profile_write(state.配置文件, 节_统一登录, "TokenC", "tokC-secret");
    FakeLaunchWindow launch;
    EXPECT_EQ(check(launch), 令牌检查结果::继续);
    std::string file = platform::read_file(state.配置文件).value_or("");
    EXPECT_EQ(file.find("tokA-secret"), std::string::npos);
    EXPECT_EQ(file.find("tokC-secret"), std::string::npos);
    EXPECT_TRUE(令牌_已保护(support::profile_read(state.配置文件, 节_统一登录, "TokenA")));
    EXPECT_EQ(setting("TokenA"), "tokA-secret");
    EXPECT_EQ(setting("TokenC"), "tokC-secret");
}

// Tokens are bound to the addresses that issued them. An "endpoints.ini" naming another
// server (a shared modpack's) gets nothing: no token, no request for the agent file.
TEST_F(Accounts, TokensAreNeverSentToAnotherServer) {
    MockAuthServer other;
    struct Case {
        const char* name;
        bool api_elsewhere, web_elsewhere;
    } cases[] = {{"api", true, false}, {"web", false, true}, {"both", true, true}};
    for (const auto& c : cases) {
        logged_in_account();
        写配置(state.配置文件, 节_统一登录, "TokenA", state.TokenA);
        写配置(state.配置文件, 节_统一登录, "TokenC", state.TokenC);
        // Records the original server as the issuer; the endpoints changed below then disagree
        // with it in one address or both.
        写配置(state.配置文件, 节_统一登录, 键_令牌服务器, server.unified_api());
        写配置(state.配置文件, 节_统一登录, 键_代理服务器, server.unified_web());
        // Without the local copy, a check that went on to the agent file would have to request it,
        // and that request would show up in the lists examined at the end.
        platform::remove_file(folder / ".minecraft/nide8auth.jar");
        other.set_agent(std::string(kZip));
        // Both addresses are set in every row, so the foreign one of the row before does not
        // linger.
        state.端点.unified_api = c.api_elsewhere ? other.unified_api() : server.unified_api();
        state.端点.unified_web = c.web_elsewhere ? other.unified_web() : server.unified_web();
        state.统一登录地址 = 统一登录_API根(state.端点.unified_api, "srv1");
        FakeLaunchWindow launch;
        EXPECT_EQ(check(launch), 令牌检查结果::令牌失效) << c.name;
        ASSERT_EQ(launch.boxes.size(), 1u) << c.name;
        EXPECT_NE(launch.boxes[0].文本.find("重新登录"), std::string::npos);
        EXPECT_EQ(launch.relogins, 1);
        // The player's log-in stays for the server it belongs to.
        EXPECT_EQ(setting("TokenA"), "tokA-secret") << c.name;

        logout(window);  // drops the tokens here only
        EXPECT_EQ(setting("TokenA"), "") << c.name;
        EXPECT_TRUE(other.requests().empty()) << c.name;
        // Even the issuing server hears nothing. In the "web" row the API address still matches,
        // yet one differing address is enough to keep the log-out from sending the token.
        EXPECT_TRUE(server.requests().empty()) << c.name;
    }
}

// With neither address nor ID there is nowhere to send the token. The counts make sure it does not
// fall back to the official service, and the player is asked to log in instead.
TEST_F(Accounts, TokenCheckWithoutAServerAsksForALogIn) {
    logged_in_account();
    state.统一登录地址.clear();
    state.统一登录ID.clear();
    FakeLaunchWindow launch;
    EXPECT_EQ(check(launch), 令牌检查结果::令牌失效);
    EXPECT_EQ(server.count("/official/validate") + server.count("/official/refresh"), 0u);
    EXPECT_EQ(launch.relogins, 1);
}

// An empty body and an HTML page are refused and leave no file, while a body with the ZIP
// signature is kept. In the last row the version's own copy is enough, so the file counts as
// available although nothing is written to the shared place.
TEST_F(Accounts, AgentFile) {
    struct Case {
        const char* served;
        bool version_copy;
        bool available;
        bool written;
    } cases[] = {
        {"", false, false, false},
        {"<html>not found</html>", false, false, false},
        {"PK\x03\x04zip", false, true, true},
        {"", true, true, false},
    };
    for (const auto& c : cases) {
        // A new folder for each row; otherwise the jar written in the third would still be there
        // in the fourth, which expects none.
        test::TempFolder run;
        state.置运行目录(run.path());
        state.端点.unified_web = server.unified_web();
        server.set_agent(c.served);
        if (c.version_copy) run.write(".minecraft/versions/1.8/nide8auth.jar", kZip);
        EXPECT_EQ(统一登录_补全文件(state.游戏目录, state.端点.unified_web, "1.8"), c.available)
            << c.served;
        EXPECT_EQ(platform::file_exists(run / ".minecraft/nide8auth.jar"), c.written) << c.served;
    }
    EXPECT_FALSE(统一登录_补全文件(state.游戏目录, state.端点.unified_web, ".."));
}

// The served page is no archive, so the file stays missing. The validate count of 0 fixes the
// order: the agent file is settled before the token is sent anywhere.
TEST_F(Accounts, MissingAgentStopsTheLaunch) {
    logged_in_account();
    platform::remove_file(folder / ".minecraft/nide8auth.jar");
    server.set_agent("<html>oops</html>");
    FakeLaunchWindow launch;
    EXPECT_EQ(check(launch), 令牌检查结果::缺少文件);
    ASSERT_EQ(launch.boxes.size(), 1u);
    EXPECT_EQ(
        launch.boxes[0].文本,
        "统一通行证启动所需文件 nide8auth.jar 自动补全失败。无法使用统一通行证启动。\r\n\r\n");
    EXPECT_EQ(server.count("/api/srv1/authserver/validate"), 0u);
}

// Logging out ends the session at the service and removes the token, but unified log-in remains
// the chosen kind: 启用 and the UUID stay in the file and the form returns to its "登录&保存" layout.
TEST_F(Accounts, LogOutGivesTheTokenUp) {
    logged_in_account();
    写配置(state.配置文件, 节_统一登录, "TokenA", "tokA-secret");
    写配置(state.配置文件, 节_统一登录, "启用", "真");
    logout(window);
    EXPECT_EQ(server.count("/api/srv1/authserver/invalidate"), 1u);
    EXPECT_TRUE(state.TokenA.empty());
    EXPECT_EQ(setting("TokenA"), "");
    EXPECT_EQ(setting("启用"), "真");
    EXPECT_EQ(setting("UUID"), "id-steve");
    EXPECT_EQ(window.form.布局.保存文本, "登录&保存");
    EXPECT_FALSE(window.form.布局.退出账户可视);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].文本, "账户已退出。\r\n\r\n");
    EXPECT_EQ(window.boxes[0].按钮, std::vector<std::string>{"确定"});
}

// An unreadable answer does not confirm that the service gave the token up, so the token is kept
// and the player sees the network message, leaving a later log-out possible.
TEST_F(Accounts, LogOutRefusedKeepsEverything) {
    logged_in_account();
    state.TokenA = "unknown";
    server.set_fault(MockAuthServer::Fault::NotJson);
    logout(window);
    EXPECT_EQ(state.TokenA, "unknown");
    EXPECT_EQ(window.boxes.at(0).文本, std::string(提示_网络错误) + "\r\n\r\n");
}

// Goes further than a log-out: the official and the unified account are both switched off, the
// server ID is emptied and vrn.dat is deleted. Its content plays no part here, only whether the
// file is gone.
TEST_F(Accounts, ClearDropsBothAccounts) {
    logged_in_account();
    folder.write(".minecraft/vrn.dat", "cipher");
    state.是否正版登陆 = true;
    window.form.正版登录 = true;
    window.form.统一登录 = true;
    window.apply(账户_清除(window.form, 账户状态_取自(state), env()), state);
    EXPECT_FALSE(state.是否正版登陆);
    EXPECT_FALSE(state.统一登录启用);
    EXPECT_EQ(setting("启用"), "假");
    EXPECT_EQ(setting("ID"), "");
    EXPECT_FALSE(platform::file_exists(folder / ".minecraft/vrn.dat"));
    EXPECT_FALSE(window.form.统一登录);
    EXPECT_EQ(window.form.布局.名字标签, "游戏名字");
    EXPECT_EQ(window.boxes.at(0).文本, "删除成功！");
}

TEST_F(Accounts, AccountPage) {
    auto open_page = [&] {
        window.apply(账户_打开账户页面(window.form, 账户状态_取自(state), state.端点), state);
    };
    open_page();
    EXPECT_EQ(window.boxes.at(0).文本, "请填写统一通行证服务器ID！");
    // The slashes must be encoded, so that the ID stays one path segment, "ab%2F..%2Fc", and
    // cannot lead to another page of the site.
    window.form.服务器ID = "ab/../c";
    open_page();
    EXPECT_EQ(window.opened,
              std::vector<std::string>{server.unified_web() + "/ab%2F..%2Fc/loginreg"});
}

// Covers ticking unified log-in while logged out and while logged in, and unticking it with a
// token still present. The last row shows that the tick outweighs the token: the form takes the
// plain layout and offers no log-out.
TEST_F(Accounts, UnifiedLayoutTable) {
    struct Case {
        bool ticked, logged_in;
        const char* label1;
        const char* label2;
        bool label2_shown, name_ro, password_ro, password_shown, logout_shown;
        const char* save;
    } cases[] = {
        {true, false, "用户账户", "密码", true, false, false, true, false, "登录&保存"},
        {true, true, "用户账户", "密码", false, true, false, false, true, "保存"},
        {false, true, "游戏名字", "正版密码", true, false, true, true, false, "保存"},
    };
    for (const auto& c : cases) {
        FakeAccountWindow w;
        state.统一登录ID = "srv1";
        state.TokenA = c.logged_in ? "a" : "";
        // Set in every row, so it is the empty TokenA alone that makes the first row count as
        // logged out.
        state.TokenC = "c";
        w.form.统一登录 = c.ticked;
        // Typed text must be gone after each switch, so that a password meant for one kind of
        // log-in is not carried into the other.
        w.form.密码 = "typed";
        w.apply(账户_统一登录切换(w.form, 账户状态_取自(state)), state);
        const 账户布局& l = w.form.布局;
        EXPECT_EQ(l.名字标签, c.label1);
        EXPECT_EQ(l.密码标签, c.label2);
        EXPECT_EQ(l.密码标签可视, c.label2_shown);
        EXPECT_EQ(l.名字只读, c.name_ro);
        EXPECT_EQ(l.密码只读, c.password_ro);
        EXPECT_EQ(l.密码可视, c.password_shown);
        EXPECT_EQ(w.form.密码, "");
        EXPECT_EQ(l.退出账户可视, c.logout_shown);
        EXPECT_EQ(l.保存文本, c.save);
        EXPECT_EQ(w.form.服务器ID, c.ticked ? "srv1" : "");
        EXPECT_EQ(l.正版登录可视, !c.ticked);
        EXPECT_EQ(l.自动进服可视, c.ticked);
        EXPECT_EQ(l.账户页面可视, c.ticked);
    }
}

// Walks through accepted and refused log-ins, a failed renewal and a log-out, collecting all the
// text shown on the way, then searches each text for each secret.
TEST_F(Accounts, NoSecretReachesAMessageOrProgressText) {
    unified_form("steve@example.com", "s3cret-pw", "srv1");
    window.form.布局.保存文本 = "保存";
    login(window);
    official_form("steve@example.com", "s3cret-pw");
    login(window);  // official, succeeds
    window.form.密码 = "wrong-s3cret";
    login(window);  // official, refused
    // Taken before the check, which drops the tokens. Afterwards they would be empty strings, and
    // find() reports an empty string as present in any text.
    std::vector<std::string> secrets{"s3cret-pw", "wrong-s3cret", state.TokenA, state.TokenC};
    FakeLaunchWindow launch;
    server.expire_tokens();
    server.set_refresh(MockAuthServer::RefreshMode::Fail);
    folder.write(".minecraft/nide8auth.jar", kZip);
    check(launch);
    logout(window);

    std::vector<std::string> shown = launch.progress;
    for (const auto& box : window.boxes) shown.push_back(box.标题 + box.文本);
    for (const auto& box : launch.boxes) shown.push_back(box.标题 + box.文本);
    // Keeps the search from passing merely because nothing was shown.
    ASSERT_GE(shown.size(), 6u);
    for (const auto& text : shown)
        for (const auto& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

// The window's worker: the log-in runs off the caller's thread and its result comes back
// through the callback, the same result the routine gives when called directly.
TEST_F(Accounts, WorkerHandsTheResultBack) {
    unified_form("steve@example.com", "s3cret-pw", "srv1");
    std::promise<账户结果> arrived;
    账户请求控制器 controller(env());
    ASSERT_TRUE(controller.开始(账户请求::登录, window.form, 账户状态_取自(state),
                                [&](账户结果 r) { arrived.set_value(std::move(r)); }));
    auto future = arrived.get_future();
    // The bounded wait turns a lost callback into a failed test; get() alone would block for good.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    账户结果 result = future.get();
    EXPECT_FALSE(result.留在窗口);
    EXPECT_EQ(result.状态.TokenA, "access-1");
    EXPECT_TRUE(result.表单.布局.退出账户可视);
    EXPECT_EQ(setting("TokenA"), "access-1");
    // The shared state is the caller's to change, on its own thread.
    EXPECT_TRUE(state.TokenA.empty());
}

// A window closed while the service stays silent: the controller stops the exchange and its
// worker is joined at once, long before the request's own stall limit; nothing is delivered.
TEST_F(Accounts, ClosingTheWindowMidRequestStopsTheWorker) {
    // Far above the one second allowed for closing below, so a quick end can come only from the
    // stop and not from the request timing out.
    options.限制.停滞超时秒 = 30;
    server.set_fault(MockAuthServer::Fault::NeverAnswer);
    unified_form("steve@example.com", "s3cret-pw", "srv1");
    std::atomic<int> delivered{0};
    auto controller = std::make_unique<账户请求控制器>(env());
    ASSERT_TRUE(controller->开始(账户请求::登录, window.form, 账户状态_取自(state),
                                 [&](账户结果) { ++delivered; }));
    // One request at a time: while the log-in is under way a second start is refused.
    EXPECT_FALSE(controller->开始(账户请求::退出, window.form, 账户状态_取自(state), {}));
    // Polls for up to 5 seconds (1000 times 5 ms) until the request has arrived, so that the
    // controller is destroyed in the middle of the exchange and not before it began.
    for (int i = 0; i < 1000 && server.requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server.requests().size(), 1u);
    // Destroyed on another thread so that the time it takes can be limited; a destructor that hung
    // here would otherwise hang the test.
    auto closing = std::async(std::launch::async, [&] { controller.reset(); });
    EXPECT_EQ(closing.wait_for(std::chrono::seconds(1)), std::future_status::ready);
    // If the limit was missed, this still waits for the controller to be gone before delivered is
    // read.
    closing.wait();
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(setting("TokenA"), "");
}

// A missing port becomes 25565. An address containing a space is refused because its rest would
// reach the game as further arguments, here --gameDir, and a port that is no number is refused as
// well.
TEST(AutoJoin, ArgumentsFromTheServerAddress) {
    struct Case {
        const char* address;
        const char* arguments;  // nullptr: none
    } cases[] = {
        {"mc.example.com:25570", "--server mc.example.com --port 25570"},
        {"mc.example.com", "--server mc.example.com --port 25565"},
        {"", nullptr},
        {"host --gameDir /tmp", nullptr},
        {"host:port", nullptr},
    };
    for (const auto& c : cases) {
        auto got = 统一登录_自动进服参数(c.address);
        if (c.arguments)
            EXPECT_EQ(got.value_or("<none>"), c.arguments) << c.address;
        else
            EXPECT_FALSE(got) << c.address;
    }
}

// The three saves build on each other in one file. A ticked box without an address is stored as
// off; with an address both the switch and the arguments are written; unticking then turns the
// switch off but leaves the stored arguments as they were.
TEST_F(Accounts, AutoJoinSaveNeedsAnAddress) {
    设置 settings(state.配置文件);
    统一登录_保存自动进服(settings, true, "", true);
    EXPECT_EQ(读配置(state.配置文件, 节_统一登录, "auto"), "假");
    统一登录_保存自动进服(settings, true, "mc.example.com:25570", true);
    EXPECT_EQ(读配置(state.配置文件, 节_统一登录, "auto"), "真");
    EXPECT_EQ(读配置(state.配置文件, 节_统一登录, "autoserver"),
              "--server mc.example.com --port 25570");
    统一登录_保存自动进服(settings, true, "mc.example.com:25570", false);
    EXPECT_EQ(读配置(state.配置文件, 节_统一登录, "auto"), "假");
    EXPECT_EQ(读配置(state.配置文件, 节_统一登录, "autoserver"),
              "--server mc.example.com --port 25570");
}

// A good document yields the name and the address and also stores the address as ServerIP. The
// unreadable one that follows yields nothing and must leave the stored address untouched.
TEST_F(Accounts, MetadataDocument) {
    server.set_metadata(R"({"meta":{"serverName":"测试服","serverIP":"mc.example.com:25570"}})");
    std::string root = 统一登录_API根(server.unified_api(), "srv1");
    auto meta = 统一登录_读取元数据(root, 设置(state.配置文件));
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->服务器名称, "测试服");
    EXPECT_EQ(meta->服务器地址, "mc.example.com:25570");
    EXPECT_EQ(setting("ServerIP"), "mc.example.com:25570");
    server.set_metadata("<html>");
    EXPECT_FALSE(统一登录_读取元数据(root, 设置(state.配置文件)));
    EXPECT_EQ(setting("ServerIP"), "mc.example.com:25570");
}

// The same arguments in two forms. The text form quotes the jar's path and ends in a space so that
// more can be appended; the list form holds one argument per element, where quotes would become
// part of the path.
TEST_F(Accounts, AgentArguments) {
    state.统一登录ID = "srv1";
    EXPECT_EQ(统一登录_代理参数文本(state),
              "-javaagent:\"" + folder.path() +
                  "/.minecraft/nide8auth.jar\"=srv1 -Dnide8auth.client=true ");
    EXPECT_EQ(
        统一登录_代理参数表(state),
        (std::vector<std::string>{"-javaagent:" + folder.path() + "/.minecraft/nide8auth.jar=srv1",
                                  "-Dnide8auth.client=true"}));
}

}  // namespace
}  // namespace orv::auth
