// Adding an external server: the API location its site names, the metadata at the API root,
// and the plain message for an address that gives none.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "accounts/external_server.h"
#include "demo_names.h"
#include "loopback_site.h"
#include "support/demo_world.h"

namespace orv::accounts {
namespace {

class ExternalServer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { mirror_ = test::start_demo_mirror(); }
    static void TearDownTestSuite() { mirror_.reset(); }
    void SetUp() override { ASSERT_TRUE(mirror_); }

    static std::string at(std::string_view path) { return mirror_->base_url() + std::string(path); }

    auth::HTTP限制 limits;
    static inline std::unique_ptr<demo::DemoMirror> mirror_;
};

TEST_F(ExternalServer, TheSitesApiLocationLeadsToTheMetadata) {
    const std::string root = at(demo::kSkinSiteApi);
    // The front page names the root relative to itself, the second page in full, and the root
    // names itself (which must not send the reader round again).
    for (std::string page :
         {at("/skin/"), at("/skin/absolute"), root, root.substr(0, root.size() - 1)}) {
        SCOPED_TRACE(page);
        auto r = 外置_读取服务器(page, limits);
        ASSERT_TRUE(r.服务器) << r.错误;
        EXPECT_EQ(r.服务器->API根, root);
        EXPECT_EQ(r.服务器->服务器名称, "Orv 演示皮肤站");
        EXPECT_EQ(r.服务器->皮肤域名, std::vector<std::string>{"127.0.0.1"});
        EXPECT_NE(r.服务器->签名公钥.find("BEGIN PUBLIC KEY"), std::string::npos);
        ASSERT_FALSE(r.服务器->链接.empty());
        EXPECT_EQ(r.服务器->链接[0],
                  (std::pair<std::string, std::string>{"homepage", at("/skin/")}));
        EXPECT_EQ(nlohmann::json::parse(r.服务器->元数据)["meta"]["serverName"], "Orv 演示皮肤站");
    }
}

TEST_F(ExternalServer, AnAddressWithoutMetadataSaysSoNamingIt) {
    struct Case {
        std::string address;
        std::string why;
    };
    const Case cases[] = {
        {at("/doc"), "可能是一个网页"},                        // an HTML page
        {at("/nothing-here"), "HTTP 404"},                     // no page at all
        {at("/indexes/demo.json"), "不是验证服务器的元数据"},  // JSON, but another document
        {"http://127.0.0.1:1/", "没有响应"},                   // nobody listening
        {"ftp://127.0.0.1/", "不是一个 http 或 https 网址"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        auto r = 外置_读取服务器(c.address, limits);
        EXPECT_FALSE(r.服务器);
        EXPECT_NE(r.错误.find(c.address), std::string::npos) << r.错误;
        EXPECT_NE(r.错误.find(c.why), std::string::npos) << r.错误;
    }
}

// A site whose API root names yet another place: the indication is followed once only.
TEST(ExternalServerIndication, IsFollowedOnce) {
    test::LoopbackSite loopback;
    httplib::Server& site = loopback.server;
    int third_visits = 0;
    site.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Authlib-Injector-API-Location", "/api/");
        res.set_content("<html></html>", "text/html");
    });
    site.Get("/api/", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Authlib-Injector-API-Location", "/elsewhere/");
        res.set_content(R"({"meta":{"serverName":"first"},"skinDomains":[]})", "application/json");
    });
    site.Get("/elsewhere/", [&](const httplib::Request&, httplib::Response& res) {
        ++third_visits;
        res.set_content(R"({"meta":{"serverName":"second"}})", "application/json");
    });
    loopback.start();
    auto r = 外置_读取服务器(loopback.base() + "/", {});
    ASSERT_TRUE(r.服务器) << r.错误;
    EXPECT_EQ(r.服务器->服务器名称, "first");
    EXPECT_EQ(r.服务器->API根, loopback.base() + "/api/");
    EXPECT_EQ(third_visits, 0);
}

// An indication that names something other than a plain web address leads nowhere.
TEST(ExternalServerIndication, ToAnUnusableAddressIsRefused) {
    for (const char* named : {"file:///etc/passwd", "javascript:alert(1)", "https:///x",
                              "http://user:secret@127.0.0.1/"}) {
        SCOPED_TRACE(named);
        test::LoopbackSite loopback;
        loopback.server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Authlib-Injector-API-Location", named);
            res.set_content("<html></html>", "text/html");
        });
        loopback.start();
        auto r = 外置_读取服务器(loopback.base() + "/", {});
        EXPECT_FALSE(r.服务器);
        EXPECT_NE(r.错误.find("指向的 API 地址无法使用"), std::string::npos) << r.错误;
    }
}

}  // namespace
}  // namespace orv::accounts
