// Renewing the chain from the stored refresh token: renewed, refused, and the service gone.
#include "microsoft_fixture.h"

namespace orv::test {
namespace {

using accounts::MicrosoftFailure;

class MicrosoftRefreshTest : public MicrosoftFixture {};

TEST_F(MicrosoftRefreshTest, AnExpiredGameTokenIsRenewedFromTheRefreshToken) {
    demo::MicrosoftSwitches s;
    s.game_token_seconds = 0;
    start(s);
    accounts::MicrosoftAccount old = logged_in();
    EXPECT_TRUE(old.expired(std::chrono::system_clock::now()));

    s.game_token_seconds = 86400;
    mirror_->microsoft().set_switches(s);
    auto renewed = accounts::microsoft_refresh(services_, old.refresh_token);
    ASSERT_TRUE(renewed.ok()) << renewed.error.message;
    EXPECT_FALSE(renewed.account->expired(std::chrono::system_clock::now()));
    EXPECT_NE(renewed.account->access_token, old.access_token);
    EXPECT_NE(renewed.account->refresh_token, old.refresh_token) << "the service rotates it";
    EXPECT_EQ(renewed.account->uuid, old.uuid);
    EXPECT_EQ(renewed.account->name, old.name);
    EXPECT_EQ(renewed.account->xuid, old.xuid);

    // The retired refresh token is refused: only the renewed one may be stored.
    auto again = accounts::microsoft_refresh(services_, old.refresh_token);
    EXPECT_EQ(again.error.failure, MicrosoftFailure::refused);
}

TEST_F(MicrosoftRefreshTest, ARefusedRefreshAsksToLogInAgain) {
    start();
    accounts::MicrosoftAccount a = logged_in();
    demo::MicrosoftSwitches s;
    s.refuse_refresh = true;
    mirror_->microsoft().set_switches(s);
    auto result = accounts::microsoft_refresh(services_, a.refresh_token);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.failure, MicrosoftFailure::refused);
    EXPECT_FALSE(result.error.keeps_token());
    EXPECT_NE(result.error.message.find("请重新登录"), std::string::npos);
    EXPECT_TRUE(result.renewed_refresh_token.empty());
}

TEST_F(MicrosoftRefreshTest, AServiceThatCannotBeReachedKeepsTheTokenAndSaysSo) {
    start();
    accounts::MicrosoftAccount a = logged_in();
    mirror_->stop();
    auto result = accounts::microsoft_refresh(services_, a.refresh_token);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.failure, MicrosoftFailure::unreachable);
    EXPECT_TRUE(result.error.keeps_token());
    EXPECT_NE(result.error.message.find("沿用保存的令牌"), std::string::npos);
}

TEST_F(MicrosoftRefreshTest, ALaterStepFailingStillHandsBackTheRotatedRefreshToken) {
    start();
    accounts::MicrosoftAccount a = logged_in();
    demo::MicrosoftSwitches s;
    s.xsts_error = 2148916233;
    mirror_->microsoft().set_switches(s);
    auto result = accounts::microsoft_refresh(services_, a.refresh_token);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.renewed_refresh_token.starts_with("refresh-"));
    EXPECT_NE(result.renewed_refresh_token, a.refresh_token);

    mirror_->microsoft().set_switches({});
    EXPECT_TRUE(accounts::microsoft_refresh(services_, result.renewed_refresh_token).ok());
}

TEST_F(MicrosoftRefreshTest, BeforeALaunchOnlyAnExpiredTokenIsRenewed) {
    demo::MicrosoftSwitches s;
    s.game_token_seconds = 3600;
    start(s);
    accounts::MicrosoftAccount a = logged_in();
    EXPECT_EQ(a.issuer, services_.login);
    const auto now = std::chrono::system_clock::now();

    auto fresh = accounts::microsoft_renew_if_expired(services_, a, now);
    ASSERT_TRUE(fresh.ok());
    EXPECT_EQ(fresh.account->access_token, a.access_token) << "a live token is used as it is";

    auto later = accounts::microsoft_renew_if_expired(services_, a, now + std::chrono::hours(2));
    ASSERT_TRUE(later.ok()) << later.error.message;
    EXPECT_NE(later.account->access_token, a.access_token);
    EXPECT_NE(later.account->refresh_token, a.refresh_token);
}

TEST_F(MicrosoftRefreshTest, ARefreshTokenIsNeverSentToAnotherLoginAddress) {
    start();
    accounts::MicrosoftAccount a = logged_in();
    const int polls = mirror_->microsoft().token_requests();
    a.issuer = "https://login.example/consumers";
    auto result = accounts::microsoft_renew_if_expired(
        services_, a, std::chrono::system_clock::now() + std::chrono::hours(48));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.failure, MicrosoftFailure::refused);
    EXPECT_NE(result.error.message.find("请重新登录"), std::string::npos);
    EXPECT_EQ(mirror_->microsoft().token_requests(), polls);
}

}  // namespace
}  // namespace orv::test
