// The device-code log-in through the whole chain, the polling rules and every refusal the
// services document, against the demo mirror's stand-ins.
#include <httplib.h>

#include "demo_names.h"
#include "microsoft_fixture.h"

namespace orv::test {
namespace {

using accounts::MicrosoftFailure;
using accounts::MicrosoftStep;
using std::chrono::seconds;

class MicrosoftLoginTest : public MicrosoftFixture {};

TEST_F(MicrosoftLoginTest, WholeChainGivesTheProfileTokensAndSkin) {
    start();
    const auto before = std::chrono::system_clock::now();
    accounts::MicrosoftAccount a = logged_in();
    EXPECT_EQ(a.name, demo::kMicrosoftProfileName);
    EXPECT_EQ(a.uuid, demo::kMicrosoftProfileId);
    EXPECT_EQ(a.xuid, "2535400123456789");
    EXPECT_EQ(a.uhs, "2535400000000000");
    EXPECT_TRUE(a.access_token.starts_with("game-")) << "the game token, not a Microsoft one";
    EXPECT_TRUE(a.refresh_token.starts_with("refresh-"));
    EXPECT_GE(a.expires_at, before + seconds(86000));
    EXPECT_FALSE(a.expired(std::chrono::system_clock::now()));
    ASSERT_EQ(a.skins.size(), 1u);
    EXPECT_EQ(a.skins[0].variant, "CLASSIC");
    EXPECT_TRUE(a.capes.empty());

    // The skin the profile names is a PNG the build drew.
    httplib::Client client("127.0.0.1", mirror_->port());
    const std::string skin_path = a.skins[0].url.substr(mirror_->base_url().size());
    auto skin = client.Get(skin_path);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->status, 200);
    EXPECT_TRUE(skin->body.starts_with("\x89PNG\r\n\x1a\n"));

    // The code was shown once, with an address that carries it for a phone to scan.
    ASSERT_EQ(port_.codes.size(), 1u);
    const accounts::DeviceCode& code = port_.codes[0];
    EXPECT_EQ(code.user_code.size(), 8u);
    EXPECT_NE(code.scan_address().find(code.user_code), std::string::npos);
    EXPECT_EQ(code.verification_uri, mirror_->base_url() + "/msa/consumers/link");
    // Two polls answered "pending", the third one the token: each after the given interval.
    EXPECT_EQ(port_.waits, (std::vector<seconds>{seconds(5), seconds(5), seconds(5)}));
    EXPECT_EQ(mirror_->microsoft().token_requests(), 3);
}

TEST_F(MicrosoftLoginTest, WithoutTheCompleteAddressTheQrCodeCarriesThePlainOne) {
    demo::MicrosoftSwitches s;
    s.complete_uri = false;
    start(s);
    logged_in();
    ASSERT_EQ(port_.codes.size(), 1u);
    EXPECT_EQ(port_.codes[0].scan_address(), port_.codes[0].verification_uri);
}

TEST_F(MicrosoftLoginTest, SlowDownAddsFiveSecondsToEveryLaterPoll) {
    demo::MicrosoftSwitches s;
    s.slow_down_polls = 2;
    s.pending_polls = 1;
    start(s);
    logged_in();
    EXPECT_EQ(port_.waits,
              (std::vector<seconds>{seconds(5), seconds(10), seconds(15), seconds(15)}));
}

TEST_F(MicrosoftLoginTest, PollingEndsWhenTheCodeWasRefusedOrRanOut) {
    const struct {
        const char* poll_error;
        int pending_polls;
        MicrosoftFailure failure;
        const char* words;
        size_t polls;
    } cases[] = {
        {"expired_token", 0, MicrosoftFailure::code_expired, "已过期", 1},
        {"authorization_declined", 1, MicrosoftFailure::declined, "拒绝", 2},
        // Never confirmed: the code's 900 s at 5 s a poll, then no more polls.
        {"", 1000, MicrosoftFailure::code_expired, "已过期", 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.poll_error);
        demo::MicrosoftSwitches s;
        s.poll_error = c.poll_error;
        s.pending_polls = c.pending_polls;
        port_.waits.clear();
        start(s);
        auto result = log_in();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error.failure, c.failure);
        EXPECT_EQ(result.error.step, MicrosoftStep::token);
        EXPECT_NE(result.error.message.find(c.words), std::string::npos) << result.error.message;
        EXPECT_EQ(port_.waits.size(), c.polls);
        EXPECT_EQ(mirror_->microsoft().token_requests(), static_cast<int>(c.polls));
    }
}

TEST_F(MicrosoftLoginTest, EachXstsRefusalHasItsOwnMessage) {
    const struct {
        long long xerr;
        const char* words;
    } cases[] = {
        {2148916233, "还没有 Xbox 账户"},
        {2148916235, "国家或地区不提供 Xbox Live"},
        {2148916236, "成年人身份验证（韩国）"},
        {2148916237, "成年人身份验证（韩国）"},
        {2148916238, "儿童账户"},
        {2148916239, "错误 2148916239"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xerr);
        demo::MicrosoftSwitches s;
        s.xsts_error = c.xerr;
        start(s);
        auto result = log_in();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error.step, MicrosoftStep::xsts);
        EXPECT_EQ(result.error.failure, MicrosoftFailure::xbox_refused);
        EXPECT_EQ(result.error.xerr, c.xerr);
        EXPECT_NE(result.error.message.find(c.words), std::string::npos) << result.error.message;
    }
}

TEST_F(MicrosoftLoginTest, AnAccountWithoutTheGameIsToldSo) {
    demo::MicrosoftSwitches s;
    s.no_license = true;
    start(s);
    auto result = log_in();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.failure, MicrosoftFailure::no_license);
    EXPECT_EQ(result.error.message, accounts::提示_没有购买);
}

TEST_F(MicrosoftLoginTest, WithoutAnApplicationIdNothingIsSent) {
    start();
    services_.client_id.clear();
    EXPECT_FALSE(accounts::microsoft_configured(services_));
    auto result = log_in();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.failure, MicrosoftFailure::not_configured);
    EXPECT_EQ(result.error.message, accounts::提示_未配置微软登录);
    EXPECT_TRUE(port_.codes.empty());
    EXPECT_FALSE(accounts::microsoft_refresh(services_, "refresh-x").ok());
    EXPECT_EQ(mirror_->microsoft().token_requests(), 0);
}

TEST_F(MicrosoftLoginTest, TheEndpointsFileNamesEveryServiceAndTheApplicationId) {
    run_folder_.write("endpoints.ini",
                      "[endpoints]\r\nmicrosoft-login=https://l.example/consumers/\r\n"
                      "xbox-user-auth=https://u.example\r\nxbox-xsts=https://x.example\r\n"
                      "game-services=https://g.example\r\nmsa-client-id=my-app\r\n");
    auto s = accounts::microsoft_services(support::load_endpoints(run_folder_.path()));
    EXPECT_EQ(s.login, "https://l.example/consumers");
    EXPECT_EQ(s.user_auth, "https://u.example");
    EXPECT_EQ(s.xsts, "https://x.example");
    EXPECT_EQ(s.game_services, "https://g.example");
    EXPECT_EQ(s.client_id, "my-app");
    EXPECT_TRUE(accounts::microsoft_configured(s));
}

TEST_F(MicrosoftLoginTest, AnIdTheServiceDoesNotKnowIsNotAFailureOfTheNetwork) {
    start();
    services_.client_id = "someone-else";
    auto result = log_in();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.step, MicrosoftStep::device_code);
    EXPECT_NE(result.error.failure, MicrosoftFailure::unreachable);
}

TEST_F(MicrosoftLoginTest, AStopDuringTheWaitEndsTheLogInWithoutAnotherPoll) {
    demo::MicrosoftSwitches s;
    s.pending_polls = 10;
    start(s);
    port_.stop_after_waits = 2;
    auto result = log_in();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.failure, MicrosoftFailure::stopped);
    EXPECT_EQ(mirror_->microsoft().token_requests(), 1);
}

TEST_F(MicrosoftLoginTest, AServiceThatCannotBeReachedSaysWhich) {
    start();
    const std::string base = mirror_->base_url();
    mirror_->stop();
    auto result = log_in();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.failure, MicrosoftFailure::unreachable);
    EXPECT_NE(result.error.message.find("无法连接微软登录服务"), std::string::npos);
}

TEST_F(MicrosoftLoginTest, AFewLostPollsAreRetriedThenTheLogInGivesUp) {
    start({}, {"/msa/consumers/oauth2/v2.0/token"});
    auto result = log_in();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.failure, MicrosoftFailure::unreachable);
    EXPECT_EQ(port_.waits.size(), 4u) << "three lost polls are a glitch, the fourth is not";
}

TEST(MicrosoftWait, AStopEndsTheWaitEarly) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(accounts::wait_or_stop(seconds(3600), stop.get_token()));
    EXPECT_TRUE(accounts::wait_or_stop(seconds(0), std::stop_source().get_token()));
}

}  // namespace
}  // namespace orv::test
