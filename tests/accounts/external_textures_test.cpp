// Skins of external accounts: texture addresses held to the server's skin domains.
#include <gtest/gtest.h>
#include <atomic>

#include <nlohmann/json.hpp>

#include "accounts/external_textures.h"
#include "demo_names.h"
#include "loopback_site.h"
#include "startup/base64.h"
#include "support/demo_world.h"

namespace orv::accounts {
namespace {

TEST(ExternalTextures, AnAddressMustLieOnASkinDomain) {
    const std::vector<std::string> domains{"skins.example.com", ".cdn.example.org", "127.0.0.1"};
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://skins.example.com/textures/abc", true},
        {"http://SKINS.Example.COM:8080/t", true},  // host letters in any case
        {"https://a.cdn.example.org/t", true},      // below a '.' entry
        {"https://a.b.cdn.example.org/t", true},
        {"https://cdn.example.org/t", false},         // a '.' entry is only what lies below
        {"https://evil.skins.example.com/t", false},  // a plain entry is that host only
        {"https://skins.example.com.evil.test/t", false},
        {"https://evilskins.example.com/t", false},
        {"https://notcdn.example.org/t", false},
        {"http://127.0.0.1:9/t", true},
        {"http://localhost/t", false},                     // the same machine, another name
        {"https://skins.example.com@evil.test/t", false},  // credentials before another host
        {"ftp://skins.example.com/t", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(外置_纹理地址可用(c.address, domains), c.allowed);
    }
    EXPECT_FALSE(外置_纹理地址可用("https://skins.example.com/t", {}));
}

TEST(ExternalTextures, TheDemoSitesSkinComesFromItsSkinDomain) {
    auto mirror = test::start_demo_mirror();
    ASSERT_TRUE(mirror);
    auto server = 外置_读取服务器(mirror->base_url() + "/skin/", {});
    ASSERT_TRUE(server.服务器) << server.错误;
    auto skin = 外置_读取皮肤(*server.服务器, demo::kSecondProfileId, {});
    EXPECT_EQ(skin.错误, "");
    EXPECT_TRUE(skin.图像.starts_with("\x89PNG"));
    // A profile id that would change the path is not sent.
    EXPECT_NE(外置_读取皮肤(*server.服务器, "../../x", {}).错误.find("角色标识无法使用"),
              std::string::npos);
}

// The profile names a texture on the same machine under another host name, which the server's
// skin domains do not list: nothing is fetched from there.
TEST(ExternalTextures, ATextureOutsideTheSkinDomainsIsNeverFetched) {
    test::LoopbackSite loopback;
    httplib::Server& site = loopback.server;
    std::atomic<int> texture_requests{0};
    loopback.bind();
    const std::string outside =
        "http://localhost:" + std::to_string(loopback.port) + "/tex/skin.png";
    site.Get("/api/sessionserver/session/minecraft/profile/0a1b2c", [&](const httplib::Request&,
                                                                        httplib::Response& res) {
        nlohmann::json textures = {{"textures", {{"SKIN", {{"url", outside}}}}}};
        nlohmann::json doc = {
            {"id", "0a1b2c"},
            {"properties", {{{"name", "textures"}, {"value", base64_encode(textures.dump())}}}}};
        res.set_content(doc.dump(), "application/json");
    });
    site.Get("/tex/.*", [&](const httplib::Request&, httplib::Response& res) {
        ++texture_requests;
        res.set_content("\x89PNG", "image/png");
    });
    loopback.start();
    外置服务器 server{loopback.base() + "/api/", "s", {}, {"127.0.0.1"}, {}, {}};
    auto skin = 外置_读取皮肤(server, "0a1b2c", {});
    EXPECT_TRUE(skin.图像.empty());
    EXPECT_NE(skin.错误.find(outside), std::string::npos) << skin.错误;
    EXPECT_EQ(texture_requests, 0);
}

}  // namespace
}  // namespace orv::accounts
