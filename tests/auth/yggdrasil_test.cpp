/*
 * Runs log-in, refresh, validate and invalidate over loopback HTTP and checks the returned text
 * together with what became of the caller's profile list and tokens. Tests on the fixture talk to
 * a mock account server that knows accounts and tokens and records requests; the others give a
 * RawHttpServer one canned reply per case, so status, headers and body are exact. An empty result
 * means success, except that invalidate answers 退出成功. An address passed as the last argument
 * selects a unified service, while an empty or omitted one selects options.官方地址.
 */
#include "auth/yggdrasil.h"

#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "raw_http_server.h"
#include "support/mock_auth_server.h"

namespace orv::auth {
namespace {

using test::MockAuthServer;
using Fault = MockAuthServer::Fault;

// GoogleTest builds a new fixture for each test, so accounts, tokens and recorded requests do not
// carry over and a test can index requests from 0.
class Yggdrasil : public testing::Test {
  protected:
    void SetUp() override {
        server.add_account({"steve@example.com", "pw", {{"Steve", "id-steve"}}, "", ""});
        server.add_account({"nogame@example.com", "pw", {}, "", ""});
        // The last two fields are a user property's name and value. The quote inside the value
        // makes the property test cover JSON escaping as well.
        server.add_account({"props@example.com", "pw", {{"Alex", "id-alex"}}, "twitch", "tok\"1"});
        options.官方地址 = server.official_auth();
        // Two seconds keep the NeverAnswer case short, well inside the 15 seconds that test
        // allows.
        options.限制.停滞超时秒 = 2;
    }
    // Log-in wants the address down to authserver/ and adds only the call's name. The token calls
    // take unified_root() and add authserver/ themselves, so the two addresses cannot be swapped.
    std::string unified_login_base() const { return server.unified_api() + "/srv1/authserver/"; }
    std::string unified_root() const { return server.unified_api() + "/srv1/"; }

    MockAuthServer server;
    认证选项 options;
};

TEST_F(Yggdrasil, OfficialLoginWithSelectedProfile) {
    角色档案表 profiles;
    EXPECT_EQ(认证_登录(options, "steve@example.com", "pw", profiles), "");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].名称, "Steve");
    EXPECT_EQ(profiles[0].标识, "id-steve");
    EXPECT_EQ(profiles[0].访问令牌, "access-1");
    // Empty here because this account has no user properties; a unified log-in puts the client
    // token in this field instead.
    EXPECT_EQ(profiles[0].附加, "");

    auto requests = server.requests();
    // ASSERT rather than EXPECT, since the lines below index the first request and must not run
    // without it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/official/authenticate");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    // The body is compared as text, not as parsed JSON, so the key order and requestUser being the
    // string "true" are fixed too.
    EXPECT_EQ(requests[0].body,
              R"({"agent":{"name":"Minecraft","version":"1"},"username":"steve@example.com",)"
              R"("password":"pw","requestUser":"true"})");
}

TEST_F(Yggdrasil, OfficialLoginWithoutGameLeavesTheListAlone) {
    // The list starts with an entry so that an untouched list can be told from a cleared one.
    角色档案表 profiles{{"keep", "k", "t", ""}};
    // An account without a game profile is a success here; the unified log-in answers 用户未注册 for
    // the same account.
    EXPECT_EQ(认证_登录(options, "nogame@example.com", "pw", profiles), "");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].名称, "keep");
}

TEST_F(Yggdrasil, UserPropertiesBecomeTheLegacyMap) {
    角色档案表 profiles;
    EXPECT_EQ(认证_登录(options, "props@example.com", "pw", profiles), "");
    ASSERT_EQ(profiles.size(), 1u);
    // Each property name maps to a list of values, even for a single value, and the quote in tok"1
    // arrives escaped.
    EXPECT_EQ(profiles[0].附加, R"({"twitch":["tok\"1"]})");
}

TEST_F(Yggdrasil, PasswordIsEscapedJsonInUtf8) {
    std::string password = "a\"b\\c密码\n";
    角色档案表 profiles;
    // No account "x" exists and the result is ignored: only the request that was sent matters.
    认证_登录(options, "x", password, profiles);
    auto body = nlohmann::json::parse(server.requests().at(0).body);
    EXPECT_EQ(body["password"], password);
    EXPECT_NE(server.requests()[0].body.find("密码"), std::string::npos);
}

TEST_F(Yggdrasil, ErrorMapping) {
    角色档案表 profiles{{"keep", "", "", ""}};
    EXPECT_EQ(认证_登录(options, "steve@example.com", "wrong", profiles),
              "无效的凭据，用户名或密码错误。");
    EXPECT_EQ(profiles[0].名称, "keep");
    // A message the table does not know reaches the user unchanged.
    std::string a = "t", c = "c";
    // The mock never issued the token "t", which is what makes it refuse the renewal.
    EXPECT_EQ(认证_刷新令牌(options, a, c, "", profiles), "Invalid token.");
}

std::string json_reply(const std::string& body) {
    // body.size() counts bytes, as Content-Length requires, so Chinese messages get the right
    // length too.
    return "HTTP/1.1 403 Forbidden\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string error_body(const std::string& error, const std::string& message) {
    return nlohmann::json{{"error", error}, {"errorMessage", message}}.dump();
}

// The fourth case differs from the mapped text only in a lower-case "invalid", so the match is
// case-sensitive.
TEST(YggdrasilErrors, LogInAndRefreshMapTwoMessagesAndPassTheRestOn) {
    const std::string forbidden = "ForbiddenOperationException";
    const std::string invalid = "Invalid credentials. Invalid username or password.";
    struct Case {
        std::string error, message, result;
    } cases[] = {
        {forbidden, "Invalid credentials. Account migrated, use e-mail as username.",
         "无效的凭据，迁移账户请使用电子邮箱作为你的用户名。"},
        {forbidden, invalid, "无效的凭据，用户名或密码错误。"},
        {"IllegalArgumentException", invalid, invalid},  // mapped under its own name only
        {forbidden, "Invalid credentials. invalid username or password.",
         "Invalid credentials. invalid username or password."},
        {"", "Only a message", "Only a message"},
        // An error without words is still a failure, never an empty (successful) result.
        {"SomeServerError", "", "SomeServerError"},
    };
    for (const auto& c : cases) {
        test::RawHttpServer server(json_reply(error_body(c.error, c.message)));
        // One server plays both services: log-in reaches it through the official address, refresh
        // through the unified one, and both get the same reply.
        认证选项 options{server.url(""), {}};
        角色档案表 profiles{{"keep", "", "", ""}};
        EXPECT_EQ(认证_登录(options, "u", "p", profiles), c.result) << c.error << c.message;
        EXPECT_EQ(profiles.at(0).名称, "keep");
        std::string access = "A", client = "C";
        EXPECT_EQ(认证_刷新令牌(options, access, client, server.url("/srv/"), profiles), c.result);
        // Refresh takes the tokens by reference and overwrites them on success, so a failure has
        // to leave the old value in place.
        EXPECT_EQ(access, "A");
    }
}

// A known error name yields its message, or the name itself when the message is empty. Anything
// else becomes the network message, even "Invalid token." under another error name or valid JSON
// without an error.
TEST(YggdrasilErrors, TokenCallsPassOnlyTheTwoKnownErrors) {
    struct Case {
        std::string body, result;
    } cases[] = {
        {error_body("ForbiddenOperationException", "Invalid token."), "Invalid token."},
        {error_body("IllegalArgumentException", "Access token is null."), "Access token is null."},
        {error_body("ForbiddenOperationException", ""), "ForbiddenOperationException"},
        {error_body("OtherException", "Invalid token."), std::string(提示_网络错误)},
        {R"({"status":"ok"})", std::string(提示_网络错误)},
    };
    for (const auto& c : cases) {
        test::RawHttpServer server(json_reply(c.body));
        认证选项 options{server.url(""), {}};
        EXPECT_EQ(认证_验证令牌(options, "A", "C", server.url("/srv/")), c.result) << c.body;
        EXPECT_EQ(认证_注销令牌(options, "A", "C", server.url("/srv/")), c.result) << c.body;
    }
}

TEST(YggdrasilErrors, RenewalWithoutANewAccessTokenFails) {
    // The reply has status 403 but no error field, and the result is still the renewal message:
    // the body decides here, not the status.
    test::RawHttpServer server(
        json_reply(R"({"clientToken":"C","selectedProfile":{"id":"id-s","name":"Steve"}})"));
    认证选项 options{server.url(""), {}};
    std::string access = "A", client = "C";
    角色档案表 profiles;
    EXPECT_EQ(认证_刷新令牌(options, access, client, server.url("/srv/"), profiles),
              提示_延长令牌失败);
    // The profile in the reply is dropped too, as there is no new token to go with it.
    EXPECT_TRUE(profiles.empty());
}

std::string reply_with(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A service that is down (or a proxy in front of it failing) is no judgement on the token:
// validation counts it as good and renewal reports the network message, whatever page came
// with the 5xx status.
TEST(YggdrasilOutage, FiveHundredsReadAsNoAnswer) {
    // The second body would give "Invalid token." under a 403, so it shows that a 5xx status wins
    // over a well-formed error.
    const std::string bodies[] = {"<html>502 Bad Gateway</html>",
                                  error_body("ForbiddenOperationException", "Invalid token."), ""};
    for (const char* status : {"500 Internal Server Error", "502 Bad Gateway", "503 Unavailable"}) {
        for (const std::string& body : bodies) {
            test::RawHttpServer validate(reply_with(status, body));
            认证选项 options{validate.url(""), {}};
            EXPECT_EQ(认证_验证令牌(options, "A", "C", validate.url("/srv/")), "")
                << status << body;
            test::RawHttpServer refresh(reply_with(status, body));
            std::string access = "A", client = "C";
            角色档案表 profiles;
            EXPECT_EQ(认证_刷新令牌(options, access, client, refresh.url("/srv/"), profiles),
                      提示_网络错误)
                << status << body;
            EXPECT_EQ(access, "A");
        }
    }
}

// Profiles without an access token to play them with are no log-in: nothing to store, and the
// message is the server's own or the network one.
TEST(YggdrasilErrors, UnifiedLogInWithoutAnAccessTokenFails) {
    const std::string profiles_only =
        R"({"clientToken":"C","availableProfiles":[{"id":"id-s","name":"Steve"}]})";
    // The token is missing, then present but empty, then missing beside a message of the server's
    // own, which takes precedence over the network text.
    struct Case {
        std::string body, result;
    } cases[] = {
        {profiles_only, std::string(提示_网络错误)},
        {R"({"accessToken":"","clientToken":"C","availableProfiles":[{"id":"i","name":"S"}]})",
         std::string(提示_网络错误)},
        {R"({"errorMessage":"维护中","availableProfiles":[{"id":"i","name":"S"}]})", "维护中"},
    };
    for (const auto& c : cases) {
        // Status 200 makes sure that the refusal comes from the body alone.
        test::RawHttpServer server(reply_with("200 OK", c.body));
        认证选项 options{server.url(""), {}};
        角色档案表 profiles{{"keep", "", "", ""}};
        EXPECT_EQ(认证_登录(options, "u", "p", profiles, server.url("/srv/authserver/")), c.result)
            << c.body;
        ASSERT_EQ(profiles.size(), 1u);
        EXPECT_EQ(profiles[0].名称, "keep");
    }
}

TEST_F(Yggdrasil, UnifiedLoginReadsAvailableProfiles) {
    server.add_account({"u", "p", {{"One", "id1"}, {"Two", "id2"}}, "", ""});
    角色档案表 profiles;
    EXPECT_EQ(认证_登录(options, "u", "p", profiles, unified_login_base()), "");
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].名称, "Two");
    EXPECT_EQ(profiles[1].标识, "id2");
    // The second profile carries the log-in's token as well: it belongs to the account's session,
    // not to one profile.
    EXPECT_EQ(profiles[1].访问令牌, "access-1");
    // Unified profiles keep the client token here, since later token calls need it beside the
    // access token.
    EXPECT_EQ(profiles[1].附加, "client-1");
    EXPECT_EQ(server.requests().at(0).path, "/api/srv1/authserver/authenticate");
}

TEST_F(Yggdrasil, UnifiedLoginWithoutProfilesIsNotRegistered) {
    角色档案表 profiles;
    EXPECT_EQ(认证_登录(options, "nogame@example.com", "pw", profiles, unified_login_base()),
              "用户未注册");
    EXPECT_TRUE(profiles.empty());
}

TEST_F(Yggdrasil, ValidateAndInvalidate) {
    server.add_token("A", "C", {"Steve", "id"});
    EXPECT_EQ(认证_验证令牌(options, "A", "C", unified_root()), "");
    // "B" was never added, so the mock refuses it; the request still counts towards the two
    // validate calls below.
    EXPECT_EQ(认证_验证令牌(options, "B", "C", unified_root()), "Invalid token.");
    EXPECT_EQ(认证_注销令牌(options, "A", "C", unified_root()), "退出成功");
    EXPECT_EQ(server.count("/api/srv1/authserver/validate"), 2u);
    EXPECT_EQ(server.count("/api/srv1/authserver/invalidate"), 1u);
    EXPECT_EQ(server.requests().at(0).body, R"({"accessToken":"A","clientToken":"C"})");
}

TEST_F(Yggdrasil, RefreshAcceptsObjectAndListShapes) {
    // The renewed profile may come as a single object or as a list, and both must give the same
    // result.
    for (auto mode : {MockAuthServer::RefreshMode::Object, MockAuthServer::RefreshMode::List}) {
        server.add_token("A", "C", {"Steve", "id-s"});
        server.set_refresh(mode);
        std::string access = "A", client = "C";
        角色档案表 profiles;
        EXPECT_EQ(认证_刷新令牌(options, access, client, unified_root(), profiles), "");
        EXPECT_TRUE(access.starts_with("renewed-"));
        EXPECT_EQ(client, "C");
        ASSERT_EQ(profiles.size(), 1u);
        EXPECT_EQ(profiles[0].标识, "id-s");
        // The profile has to hold the renewed token, not the "A" that was sent.
        EXPECT_EQ(profiles[0].访问令牌, access);
        EXPECT_EQ(profiles[0].附加, "C");
    }
}

TEST_F(Yggdrasil, OfficialRefreshKeepsTheCallersTokens) {
    server.add_token("A", "C", {"Steve", "id-s"});
    std::string access = "A", client = "C";
    角色档案表 profiles;
    EXPECT_EQ(认证_刷新令牌(options, access, client, "", profiles), "");
    // Unlike the unified refresh above, a successful official one fills the profile list but
    // leaves the access token as it was.
    EXPECT_EQ(access, "A");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].名称, "Steve");
}

// Deriving from the fixture brings its SetUp along, so the two-second stall limit holds for each
// fault.
class BadReply : public Yggdrasil, public testing::WithParamInterface<Fault> {};

TEST_P(BadReply, EndsWithTheNetworkMessage) {
    server.set_fault(GetParam());
    角色档案表 profiles;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(认证_登录(options, "steve@example.com", "pw", profiles), 提示_网络错误);
    EXPECT_TRUE(profiles.empty());
    // A loose upper bound: it catches a log-in that hangs without failing on a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

INSTANTIATE_TEST_SUITE_P(Faults, BadReply,
                         testing::Values(Fault::NotJson, Fault::Huge, Fault::CutShort,
                                         Fault::NeverAnswer));

TEST_F(Yggdrasil, TokenCallsOnNonJsonOrEmptyObjectReplies) {
    server.set_fault(Fault::NotJson);
    EXPECT_EQ(认证_验证令牌(options, "A", "C", unified_root()), 提示_网络错误);
    EXPECT_EQ(认证_注销令牌(options, "A", "C", unified_root()), 提示_网络错误);
    test::RawHttpServer empty_object(
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    // An empty object is no success although the status is 200, whereas the 204 without a body
    // below is one.
    EXPECT_EQ(认证_验证令牌(options, "A", "C", empty_object.url("/srv/")), 提示_网络错误);
    test::RawHttpServer empty_body("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(认证_验证令牌(options, "A", "C", empty_body.url("/srv/")), "");
}

TEST_F(Yggdrasil, UnreachableServer) {
    // Replaces the address from SetUp, so these calls do not reach the running mock.
    options.官方地址 = MockAuthServer::unreachable_base();
    角色档案表 profiles;
    EXPECT_EQ(认证_登录(options, "a", "b", profiles), 提示_网络错误);
    std::string access = "A", client = "C";
    EXPECT_EQ(认证_刷新令牌(options, access, client, "", profiles), 提示_网络错误);
    // validate and invalidate read silence as success.
    EXPECT_EQ(认证_验证令牌(options, "A", "C"), "");
    EXPECT_EQ(认证_注销令牌(options, "A", "C"), "退出成功");
}

}  // namespace
}  // namespace orv::auth
