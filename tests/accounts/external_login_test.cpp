// Log-in to the demo skin site with the Yggdrasil client: a profile chosen among two, the token
// check before a launch, and tokens that go to their own server only.
#include <gtest/gtest.h>
#include <atomic>

#include "accounts/external_login.h"
#include "demo_names.h"
#include "loopback_site.h"
#include "support/demo_world.h"

namespace orv::accounts {
namespace {

class ExternalLogin : public ::testing::Test {
  protected:
    void start(bool tokens_expire = false) {
        auto options = demo::default_mirror_options();
        options.account.tokens_expire = tokens_expire;
        mirror_ = test::start_demo_mirror(std::move(options));
        ASSERT_TRUE(mirror_);
        auto r = 外置_读取服务器(mirror_->base_url() + "/skin/", limits);
        ASSERT_TRUE(r.服务器) << r.错误;
        server = *r.服务器;
    }
    void SetUp() override { start(); }

    外置登录结果 log_in(const 档案选择& choose, std::string password = "demo-password") {
        return 外置_登录(server, demo::kDefaultUser, password, choose, limits);
    }
    static 档案选择 by_name(std::string name) {
        return [name](const auth::角色档案表& p) { return 外置_按名称选择(p, name); };
    }

    auth::HTTP限制 limits;
    外置服务器 server;
    std::unique_ptr<demo::DemoMirror> mirror_;
};

TEST_F(ExternalLogin, ThePlayerChoosesOneOfTwoProfilesAndTheTokenIsBoundToIt) {
    size_t offered = 0;
    auto r = log_in([&](const auth::角色档案表& p) {
        offered = p.size();
        return 外置_按名称选择(p, "orvdemoalt");  // letters in any case
    });
    ASSERT_TRUE(r.账户) << r.错误;
    EXPECT_EQ(offered, 2u);
    EXPECT_EQ(r.账户->档案名称, demo::kSecondProfileName);
    EXPECT_EQ(r.账户->档案标识, demo::kSecondProfileId);
    EXPECT_EQ(r.账户->API根, server.API根);
    EXPECT_EQ(r.账户->服务器名称, "Orv 演示皮肤站");
    EXPECT_FALSE(r.账户->访问令牌.empty());

    // The token the log-in kept is the bound one: it validates, no new log-in needed.
    外置账户 account = *r.账户;
    auto check = 外置_检查令牌(account, limits);
    EXPECT_EQ(check.状态, 外置令牌状态::有效) << check.错误;
    EXPECT_EQ(account.访问令牌, r.账户->访问令牌);
}

TEST_F(ExternalLogin, FailedLogInsSayWhyAndKeepNothing) {
    struct Case {
        const char* what;
        档案选择 choose;
        std::string password;
        std::string why;
    };
    const Case cases[] = {
        {"no profile chosen", [](const auth::角色档案表&) { return std::nullopt; }, "demo-password",
         "没有选择要使用的角色"},
        {"a name the server does not know", by_name("Nobody"), "demo-password",
         "没有选择要使用的角色"},
        {"no chooser at all", nullptr, "demo-password", "没有选择要使用的角色"},
        {"wrong password", by_name("OrvDemo"), "not-it", "无效的凭据，用户名或密码错误。"},
        {"empty password", by_name("OrvDemo"), "", "请输入账户名称和密码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = log_in(c.choose, c.password);
        EXPECT_FALSE(r.账户);
        EXPECT_NE(r.错误.find(c.why), std::string::npos) << r.错误;
        EXPECT_NE(r.错误.find("Orv 演示皮肤站"), std::string::npos) << r.错误;
    }
}

TEST_F(ExternalLogin, AnExpiredTokenIsRefreshedAndARefusedOneAsksForTheLogIn) {
    start(/*tokens_expire=*/true);
    auto r = log_in(by_name(std::string(demo::kDefaultProfileName)));
    ASSERT_TRUE(r.账户) << r.错误;
    外置账户 account = *r.账户;
    auto check = 外置_检查令牌(account, limits);
    EXPECT_EQ(check.状态, 外置令牌状态::已刷新) << check.错误;
    EXPECT_NE(account.访问令牌, r.账户->访问令牌);
    EXPECT_EQ(account.客户端令牌, r.账户->客户端令牌);
    EXPECT_EQ(account.档案名称, demo::kDefaultProfileName);

    // The old token was replaced by the renewal: the server refuses it and its renewal.
    外置账户 stale = *r.账户;
    check = 外置_检查令牌(stale, limits);
    EXPECT_EQ(check.状态, 外置令牌状态::需重新登录);
    EXPECT_NE(check.错误.find("请使用密码重新登录 Orv 演示皮肤站"), std::string::npos)
        << check.错误;
    EXPECT_EQ(stale.访问令牌, r.账户->访问令牌) << "a refused account keeps what it had";
}

// A server that answers the token check with a redirect to another host: the token is not
// carried there (a 307 would repeat the request body with it).
TEST(ExternalTokens, AreNeverSentToAnotherServer) {
    test::LoopbackSite other, issuer;
    std::atomic<int> other_requests{0};
    other.server.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++other_requests;
        res.status = 204;
    });
    other.start();
    issuer.server.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", other.base() + "/steal");
    });
    issuer.start();

    外置账户 account{issuer.base() + "/api/", "issuer", "u",     "secret-access",
                     "secret-client",         "0a1b",   "Player"};
    外置_检查令牌(account, {});
    外置服务器 server{account.API根, "issuer", {}, {}, {}, {}};
    EXPECT_FALSE(外置_登录(server, "u", "secret-password", nullptr, {}).账户);
    EXPECT_EQ(other_requests, 0);
}

}  // namespace
}  // namespace orv::accounts
