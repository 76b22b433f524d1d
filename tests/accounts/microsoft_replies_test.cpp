// Replies that are not what the services document end the log-in at that step with a clear
// message; none of them crashes or passes for a success.
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "accounts/microsoft_login.h"
#include "microsoft_fixture.h"

namespace orv::test {
namespace {

using accounts::MicrosoftStep;

// Every path answers a fixed body with status 200 (or the status the case names).
class ScriptedServices {
  public:
    // The constructor returns only once the server is listening, so a test can use services()
    // straight away.
    ScriptedServices() {
        // httplib calls this on its own threads while the test thread may be in reply(), so both
        // take mutex_ before touching replies_.
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            auto it = replies_.find(req.path);
            // A path without a scripted reply gets a 404, so a request to an unexpected address
            // fails instead of passing unnoticed.
            if (it == replies_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "application/json");
        };
        // One handler serves both methods, so replies are chosen by path alone and a wrong method
        // would not show here.
        server_.Post(".*", answer);
        server_.Get(".*", answer);
        // Binding before the thread starts settles port_ first; services() builds its addresses
        // from it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // stop() makes listen_after_bind() return so that join() can finish. The join has to happen
    // here, since destroying a joinable std::thread terminates the program.
    ~ScriptedServices() {
        server_.stop();
        thread_.join();
    }
    // A second reply for the same path replaces the first; the malformed cases rely on this to
    // spoil one step of a good chain.
    void reply(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        replies_[path] = {status, std::move(body)};
    }
    // The four services share one server and are told apart by the first path segment. The
    // user_auth base ends in "/user" and the request adds "/user/authenticate", which gives the
    // key "/user/user/authenticate".
    accounts::MicrosoftServices services() const {
        const std::string base = "http://127.0.0.1:" + std::to_string(port_);
        accounts::MicrosoftServices s;
        s.login = base + "/login";
        s.user_auth = base + "/user";
        s.xsts = base + "/xsts";
        s.game_services = base + "/game";
        s.client_id = "app";
        return s;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> replies_;
};

// One valid reply for each request of the chain, keyed by full path. The tests read values back
// from here: xid "9" becomes the account's xuid, and interval 1 becomes the one-second wait.
const std::map<std::string, std::string> kGoodReplies = {
    {"/login/oauth2/v2.0/devicecode",
     R"({"device_code":"d","user_code":"ABCD","verification_uri":"http://x/link","interval":1})"},
    {"/login/oauth2/v2.0/token", R"({"access_token":"m","refresh_token":"r"})"},
    {"/user/user/authenticate", R"({"Token":"u","DisplayClaims":{"xui":[{"uhs":"h"}]}})"},
    {"/xsts/xsts/authorize", R"({"Token":"x","DisplayClaims":{"xui":[{"uhs":"h","xid":"9"}]}})"},
    {"/game/authentication/login_with_xbox", R"({"access_token":"g","expires_in":86400})"},
    {"/game/entitlements/mcstore", R"({"items":[{"name":"game_minecraft"}]})"},
    {"/game/minecraft/profile",
     R"({"id":"0123456789abcdef0123456789abcdef","name":"P","skins":[{"url":"u"}]})"},
};

// The control for the test below: with these replies untouched the log-in succeeds, so a failure
// there comes from the one reply that was replaced.
TEST(MicrosoftReplies, TheScriptedChainSucceedsAsIs) {
    ScriptedServices server;
    for (const auto& [path, body] : kGoodReplies) server.reply(path, body);
    RecordingLoginPort port;
    auto result = accounts::microsoft_login(server.services(), port);
    ASSERT_TRUE(result.ok()) << result.error.message;
    EXPECT_EQ(result.account->xuid, "9");
    // Exactly one wait: the interval of 1 is waited once and the first token request already
    // succeeds.
    EXPECT_EQ(port.waits, std::vector<std::chrono::seconds>{std::chrono::seconds(1)});
}

TEST(MicrosoftReplies, AMalformedReplyEndsTheLogInAtItsStep) {
    // Each body breaks one expectation: not JSON, not an object, a missing field, or a value of
    // the wrong type or form. The profile id "../../x" is a string, yet not the 32 hex digits of
    // the good reply.
    const struct {
        const char* path;
        const char* body;
        MicrosoftStep step;
    } cases[] = {
        {"/login/oauth2/v2.0/devicecode", R"({"device_code":"d","user_code":5})",
         MicrosoftStep::device_code},
        {"/login/oauth2/v2.0/devicecode", "<html>portal</html>", MicrosoftStep::device_code},
        {"/login/oauth2/v2.0/token", R"({"access_token":"m"})", MicrosoftStep::token},
        {"/login/oauth2/v2.0/token", R"([1,2,3])", MicrosoftStep::token},
        {"/user/user/authenticate", R"({"Token":"u","DisplayClaims":{"xui":"h"}})",
         MicrosoftStep::xbox_user},
        {"/user/user/authenticate", R"({"Token":"u","DisplayClaims":{"xui":[{"uhs":7}]}})",
         MicrosoftStep::xbox_user},
        {"/xsts/xsts/authorize", R"({"Token":null})", MicrosoftStep::xsts},
        {"/game/authentication/login_with_xbox", R"({"expires_in":"soon"})",
         MicrosoftStep::game_login},
        {"/game/entitlements/mcstore", R"({"items":{"name":"game_minecraft"}})",
         MicrosoftStep::entitlements},
        {"/game/minecraft/profile", R"({"id":"../../x","name":"P"})", MicrosoftStep::profile},
        {"/game/minecraft/profile", R"({"id":"0123456789abcdef0123456789abcdef"})",
         MicrosoftStep::profile},
    };
    for (const auto& c : cases) {
        // Several cases share a path, so the trace needs the body as well to tell which one
        // failed.
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        // A new server for each case, so the malformed reply of the previous one does not linger.
        ScriptedServices server;
        for (const auto& [path, body] : kGoodReplies) server.reply(path, body);
        server.reply(c.path, c.body);
        RecordingLoginPort port;
        auto result = accounts::microsoft_login(server.services(), port);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error.step, c.step);
        EXPECT_FALSE(result.error.message.empty());
    }
}

}  // namespace
}  // namespace orv::test
