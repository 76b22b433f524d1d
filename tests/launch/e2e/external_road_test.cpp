// Whole launches with an external (authlib-injector) account against the demo skin site: the
// server added from its front page, a log-in with one of two profiles, and the demo agent that
// records what it was given.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "accounts/account_kinds.h"
#include "accounts/account_list.h"
#include "accounts/external_launch.h"
#include "launch_fixture.h"
#include "platform/url_reader.h"
#include "startup/base64.h"
#include "startup/settings.h"

namespace orv::test {
namespace {

using launch::启动结局;

// Logs in to the demo skin site before each test and keeps the resulting account in memory, where
// a test may swap or alter it. `launch_external()` then stores and selects that account and runs a
// launch on the test's own thread. What the launch did is read back from three places: the
// wrapper's record of the game's arguments and output, the message boxes and buttons recorded by
// `ui`, and the account list on disk through `stored()`. Changes to `account` therefore have to
// come before `launch_external()`, and `stored()` after it.
struct ExternalAccount : LaunchRoadTest {
    void SetUp() override {
        LaunchRoadTest::SetUp();
        auto added = accounts::外置_读取服务器(mirror_->base_url() + "/skin/", {});
        ASSERT_TRUE(added.服务器) << added.错误;
        server = *added.服务器;
        // The log-in hands over the user's profiles and this callback picks one by name, so the
        // result doesn't depend on their order.
        auto choose = [](const auth::角色档案表& p) {
            return accounts::外置_按名称选择(p, demo::kSecondProfileName);
        };
        auto r =
            accounts::外置_登录(server, demo::kDefaultUser, demo::kDefaultPassword, choose, {});
        ASSERT_TRUE(r.账户) << r.错误;
        account = *r.账户;
    }

    // A launch with `account` stored in the account list and selected there.
    launch::启动结果 launch_external() {
        // Storing and selecting come before `snapshot()`, which reads the settings afresh; an
        // account selected later would not be in the snapshot.
        auto added = accounts::添加账户(list(), accounts::账户_取自外置(account));
        EXPECT_EQ(added.错误, "");
        id = added.标识;
        EXPECT_EQ(accounts::选定账户(list(), 设置(ini()), id).错误, "");
        auto s = snapshot();
        if (!launch::按钮_启动(ui, s.版本)) return {};
        auto r = launch::启动游戏线程(ui, s);
        launch::应用启动结果(全局状态(), r);
        return r;
    }

    // Matches part of a box's text, in any of the recorded boxes and not just the last.
    bool shown(const std::string& text) const {
        return std::any_of(ui.信息框记录.begin(), ui.信息框记录.end(), [&](const 信息框参数& p) {
            return p.文本.find(text) != std::string::npos;
        });
    }

    std::string list() const { return accounts::账户列表路径(run.path()); }
    // The account as the list holds it after the launch.
    accounts::外置账户 stored() const {
        // Looks the account up by the identifier the list gave it, since tokens may have changed
        // during the launch.
        for (const auto& a : accounts::账户列表_读取(list()).文件.账户表)
            if (a.标识 == id) return accounts::外置账户_取自(a);
        // This failure doesn't end the test: the caller goes on with an empty account, so
        // comparisons after it may fail too.
        ADD_FAILURE() << "the account is no longer stored";
        return {};
    }

    accounts::外置服务器 server;
    accounts::外置账户 account;
    // Set by `launch_external()`; empty until then.
    std::string id;
};

TEST_F(ExternalAccount, TheAgentGetsTheApiRootAndTheMetadataAndTheGameTheProfile) {
    auto r = launch_external();
    ASSERT_EQ(r.结局, 启动结局::游戏已结束) << (r.消息.empty() ? "" : r.消息.back());
    EXPECT_EQ(r.监视.退出码, 0) << game_output();
    auto args = game_arguments();
    const std::string jar = game() + "/authlib-injector/authlib-injector-1.0-demo.jar";
    // Jar and API root form a single argument, joined by "=", so the whole string has to match.
    auto agent = std::find(args.begin(), args.end(), "-javaagent:" + jar + "=" + account.API根);
    auto prefetched =
        std::find(args.begin(), args.end(),
                  "-Dauthlibinjector.yggdrasil.prefetched=" + base64_encode(server.元数据));
    auto fixed = std::find(args.begin(), args.end(), "-XX:+UseG1GC");
    // In front of the other JVM options, right after the memory.
    ASSERT_NE(agent, args.end());
    // Index 0 is the memory option, so the agent is at 1 and the prefetched metadata at 2.
    EXPECT_EQ(agent - args.begin(), 1);
    EXPECT_EQ(prefetched, agent + 1);
    EXPECT_LT(prefetched, fixed);
    EXPECT_NE(game_output().find("DemoInjectorAgent: API root " + account.API根 +
                                 " | prefetched metadata " + server.元数据),
              std::string::npos)
        << game_output();
    EXPECT_NE(game_output().find("authlib-injector agent for " + account.API根), std::string::npos);
    EXPECT_EQ(argument_after("--username"), demo::kSecondProfileName);
    EXPECT_EQ(argument_after("--uuid"), demo::kSecondProfileId);
    EXPECT_EQ(argument_after("--accessToken"), account.访问令牌);
    // `argument_after()` also sees what the launch stub reads from standard input, while
    // `command_line()` holds only Java's own arguments. The token has to be in the first and not
    // in the second.
    EXPECT_EQ(command_line().find(account.访问令牌), std::string::npos);
    EXPECT_EQ(argument_after("--userType"), "mojang");
    EXPECT_EQ(stored().访问令牌, account.访问令牌) << "a valid token has nothing new to store";

    // The next launch validates the same token: no log-in, no renewal.
    auto again = launch_external();
    EXPECT_EQ(again.结局, 启动结局::游戏已结束);
    EXPECT_EQ(stored().访问令牌, account.访问令牌);
    // The wrapper overwrites its records at each start, so this is the second launch's token.
    EXPECT_EQ(argument_after("--accessToken"), account.访问令牌);
}

TEST_F(ExternalAccount, AnExpiredTokenIsRefreshedAndTheGamePlaysWithTheNewOne) {
    auto options = demo::default_mirror_options();
    options.account.tokens_expire = true;
    // A second mirror serves only the account here; the game's files still come from `mirror_`.
    auto expiring = start_demo_mirror(std::move(options));
    ASSERT_TRUE(expiring);
    auto added = accounts::外置_读取服务器(expiring->base_url() + "/skin/", {});
    ASSERT_TRUE(added.服务器) << added.错误;
    auto choose = [](const auth::角色档案表& p) {
        return accounts::外置_按名称选择(p, demo::kDefaultProfileName);
    };
    auto login =
        accounts::外置_登录(*added.服务器, demo::kDefaultUser, demo::kDefaultPassword, choose, {});
    ASSERT_TRUE(login.账户) << login.错误;
    account = *login.账户;
    auto r = launch_external();
    ASSERT_EQ(r.结局, 启动结局::游戏已结束) << (r.消息.empty() ? "" : r.消息.back());
    const accounts::外置账户 renewed = stored();
    EXPECT_NE(renewed.访问令牌, account.访问令牌) << "the renewed tokens are stored";
    // A renewal replaces the access token but keeps the client token.
    EXPECT_EQ(renewed.客户端令牌, account.客户端令牌);
    EXPECT_EQ(argument_after("--accessToken"), renewed.访问令牌);
    EXPECT_EQ(argument_after("--username"), demo::kDefaultProfileName);
}

TEST_F(ExternalAccount, AnAgentFailingItsCheckStopsTheLaunchBeforeJava) {
    auto options = demo::default_mirror_options();
    auto record = nlohmann::json::parse(
        platform::url_read(mirror_->base_url() + "/mirrors/authlib-injector/artifact/latest.json"));
    // Only the checksum is changed, to 64 zeros; the record's other fields stay as the mirror gave
    // them.
    record["checksums"]["sha256"] = std::string(64, '0');
    options.replaced_files["/mirrors/authlib-injector/artifact/latest.json"] = record.dump();
    auto forged = start_demo_mirror(std::move(options));
    ASSERT_TRUE(forged);
    // The existing lines are kept, so the other endpoints stay as the fixture wrote them.
    std::string endpoints = platform::read_file(run / "endpoints.ini").value_or("");
    run.write("endpoints.ini", endpoints + "authlib-injector-api=" + forged->base_url() +
                                   "/mirrors/authlib-injector\r\n" +
                                   "authlib-injector-download=http://127.0.0.1:1\r\n");
    auto r = launch_external();
    EXPECT_EQ(r.结局, 启动结局::失败);
    EXPECT_TRUE(shown("SHA-256 校验失败")) << (r.消息.empty() ? "" : r.消息.back());
    EXPECT_EQ(ui.以("按钮:").back(), "按钮:重新启动:1");
    // The wrapper writes its arguments before it runs the real Java, so an empty record means it
    // was never started.
    EXPECT_TRUE(game_arguments().empty()) << "Java was started";
}

TEST_F(ExternalAccount, ARefusedTokenStopsTheLaunchAskingForTheLogIn) {
    // Changed only in memory; `launch_external()` then stores the account with this token, which
    // the site never issued.
    account.访问令牌 = "no-longer-known";
    auto r = launch_external();
    EXPECT_EQ(r.结局, 启动结局::失败);
    EXPECT_TRUE(shown("请使用密码重新登录 Orv 演示皮肤站"));
    EXPECT_TRUE(game_arguments().empty());
}

}  // namespace
}  // namespace orv::test
