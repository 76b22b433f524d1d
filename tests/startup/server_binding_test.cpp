#include "startup/server_binding.h"

#include <gtest/gtest.h>

#include "startup/settings.h"
#include "support/temp_folder.h"

namespace {

using namespace orv;
using orv::test::TempFolder;

support::Endpoints endpoints(std::string api, std::string web, std::string official) {
    support::Endpoints e;
    e.unified_api = std::move(api);
    e.unified_web = std::move(web);
    e.official_auth = std::move(official);
    return e;
}

// A file from before the binding takes the addresses of its first check; from then on any
// other address is refused, for the tokens and the saved password alike.
TEST(ServerBinding, OlderFileAdoptsTheCurrentServersOnceThenRefusesOthers) {
    TempFolder dir;
    设置 ini{dir / "vrnconfig.ini"};
    auto home = endpoints("https://api.home", "https://web.home", "https://auth.home");
    EXPECT_EQ(统一登录_服务器不符(ini, home), std::nullopt);
    EXPECT_EQ(正版登录_服务器不符(ini, home), std::nullopt);
    EXPECT_EQ(ini.取(文本键::令牌服务器), "https://api.home");
    EXPECT_EQ(ini.取(文本键::代理服务器), "https://web.home");
    EXPECT_EQ(ini.取(文本键::正版服务器), "https://auth.home");

    struct Case {
        support::Endpoints now;
        bool unified, official;
    } cases[] = {
        {home, false, false},
        {endpoints("http://evil", "https://web.home", "https://auth.home"), true, false},
        {endpoints("https://api.home", "http://evil", "https://auth.home"), true, false},
        {endpoints("https://api.home", "https://web.home", "http://evil"), false, true},
    };
    for (const auto& c : cases) {
        auto unified = 统一登录_服务器不符(ini, c.now);
        auto official = 正版登录_服务器不符(ini, c.now);
        EXPECT_EQ(unified.has_value(), c.unified) << c.now.unified_api << c.now.unified_web;
        EXPECT_EQ(official.has_value(), c.official) << c.now.official_auth;
        EXPECT_NE(unified.value_or("http://evil").find("http://evil"), std::string::npos);
        EXPECT_NE(official.value_or("http://evil").find("http://evil"), std::string::npos);
    }
    // The bound addresses stay; a new log-in (or saved password) binds the new ones.
    EXPECT_EQ(ini.取(文本键::令牌服务器), "https://api.home");
    auto moved = endpoints("https://api.new", "https://web.new", "https://auth.new");
    {
        设置会话 会话(ini);
        统一登录_绑定当前服务器(会话, moved);
    }
    正版登录_绑定当前服务器(ini, moved);
    EXPECT_EQ(统一登录_服务器不符(ini, moved), std::nullopt);
    EXPECT_EQ(正版登录_服务器不符(ini, moved), std::nullopt);
}

}  // namespace
