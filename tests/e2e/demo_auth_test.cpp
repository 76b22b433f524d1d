// The demo authentication services, over HTTP, for both realms: the official server and the
// unified-login server of the demo id.
#include <gtest/gtest.h>

#include "mirror_fixture.h"

namespace orv::test {
namespace {

using nlohmann::json;

// Sends log-in, validate, refresh and invalidate requests to an in-process mirror and checks the
// status codes and JSON that come back. The TEST_P cases build their addresses with op(), so they
// run once under each realm prefix given at the end; the TEST_F cases use fixed addresses. The
// fixture starts a new mirror for each test, so no token outlives its test. Within a test the
// tokens from the log-in answer feed the later requests, and their order matters because refresh
// and invalidate end a token.
class DemoAuthTest : public MirrorFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // The inner parentheses make a std::string first, since GetParam() is a plain pointer:
    // "/authserver" and "refresh" give "/authserver/refresh".
    std::string op(const std::string& name) const { return GetParam() + ("/" + name); }

    // Leaves the HTTP status unchecked so that refused log-ins can use it too. No answer gives
    // null and a body that is not JSON gives a discarded value, neither of which contains any key.
    json log_in(const std::string& password) {
        auto r = post(op("authenticate"), {{"agent", {{"name", "Minecraft"}, {"version", "1"}}},
                                           {"username", "demo@orv.test"},
                                           {"password", password},
                                           {"requestUser", "true"}});
        EXPECT_TRUE(r);
        return r ? json::parse(r->body, nullptr, false) : json();
    }

    // -1 stands for no answer at all, so the caller's comparison fails instead of reading an empty
    // result.
    int status_of(const std::string& name, const json& tokens) {
        auto r = post(op(name), tokens);
        return r ? r->status : -1;
    }
};

TEST_P(DemoAuthTest, TokenLifeCycle) {
    json session = log_in("demo-password");
    ASSERT_TRUE(session.contains("accessToken"));
    EXPECT_EQ(session["selectedProfile"]["name"], "OrvDemo");
    EXPECT_EQ(session["availableProfiles"].size(), 1u);
    EXPECT_EQ(session["user"]["properties"][0]["name"], "preferredLanguage");
    json tokens = {{"accessToken", session["accessToken"]},
                   {"clientToken", session["clientToken"]}};
    EXPECT_EQ(status_of("validate", tokens), 204);

    auto refreshed = post(op("refresh"), tokens);
    ASSERT_TRUE(refreshed);
    ASSERT_EQ(refreshed->status, 200);
    json renewed = json::parse(refreshed->body);
    EXPECT_NE(renewed["accessToken"], session["accessToken"]);
    EXPECT_EQ(renewed["clientToken"], session["clientToken"]);
    EXPECT_EQ(renewed["selectedProfile"]["id"], session["selectedProfile"]["id"]);
    // tokens still holds the pair from the log-in, which validated before the refresh.
    EXPECT_EQ(status_of("validate", tokens), 403) << "the old token is gone after a refresh";

    json fresh = {{"accessToken", renewed["accessToken"]}, {"clientToken", renewed["clientToken"]}};
    EXPECT_EQ(status_of("validate", fresh), 204);
    EXPECT_EQ(status_of("invalidate", fresh), 204);
    EXPECT_EQ(status_of("validate", fresh), 403);
}

TEST_P(DemoAuthTest, WrongPasswordAndBadRequestsGetTheErrorDocument) {
    json wrong = log_in("not-the-password");
    EXPECT_EQ(wrong["error"], "ForbiddenOperationException");
    EXPECT_EQ(wrong["errorMessage"], "Invalid credentials. Invalid username or password.");
    EXPECT_FALSE(wrong.contains("accessToken"));

    // Goes past post(), which dumps a JSON value and so could not send a malformed body.
    auto garbage = client_->Post(op("authenticate"), "not json", "application/json");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(json::parse(garbage->body)["error"], "IllegalArgumentException");

    auto forged = post(op("refresh"), {{"accessToken", "forged"}, {"clientToken", "x"}});
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 403);
    EXPECT_EQ(json::parse(forged->body)["errorMessage"], "Invalid token.");
}

TEST_P(DemoAuthTest, ATokenOfAnotherClientDoesNotValidate) {
    json session = log_in("demo-password");
    EXPECT_EQ(status_of("validate",
                        {{"accessToken", session["accessToken"]}, {"clientToken", "someone-else"}}),
              403);
}

INSTANTIATE_TEST_SUITE_P(Realms, DemoAuthTest,
                         ::testing::Values("/authserver", "/unified/demoserver/authserver"));

TEST_F(MirrorFixture, RealmsKeepTheirOwnTokens) {
    auto r = post("/authserver/authenticate",
                  {{"username", "demo@orv.test"}, {"password", "demo-password"}});
    ASSERT_TRUE(r);
    json session = json::parse(r->body);
    // No client token is sent, so the refusal cannot come from a client mismatch.
    auto other =
        post("/unified/demoserver/authserver/validate", {{"accessToken", session["accessToken"]}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 403);
}

TEST_F(MirrorFixture, ExpiringTokensFailValidationButRefresh) {
    auto options = orv::demo::default_mirror_options();
    options.account.tokens_expire = true;
    // SetUp has already started a mirror with the default options, and options are handed over at
    // construction. start() also replaces the client, which was bound to the old port.
    mirror_.reset();
    start(options);
    auto r = post("/authserver/authenticate",
                  {{"username", "demo@orv.test"}, {"password", "demo-password"}});
    ASSERT_TRUE(r);
    json s = json::parse(r->body);
    json tokens = {{"accessToken", s["accessToken"]}, {"clientToken", s["clientToken"]}};
    EXPECT_EQ(post("/authserver/validate", tokens)->status, 403);
    EXPECT_EQ(post("/authserver/refresh", tokens)->status, 200);
}

}  // namespace
}  // namespace orv::test
