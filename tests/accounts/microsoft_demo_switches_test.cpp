// The demo mirror's Microsoft switches as scripts reach them: the command line and the
// control route of a running mirror.
#include <httplib.h>

#include "command_line.h"
#include "microsoft_fixture.h"

namespace orv::test {
namespace {

TEST(MicrosoftDemoSwitches, TheCommandLineSetsEachSwitchAndRefusesBadValues) {
    std::string error;
    auto c = demo::parse_command_line(
        {"--msa-xsts-error", "2148916235", "--msa-no-license", "1", "--msa-refuse-refresh", "1",
         "--msa-game-token-seconds", "0", "--msa-poll-error", "expired_token"},
        error);
    ASSERT_TRUE(c) << error;
    const demo::MicrosoftSwitches& s = c->mirror.microsoft;
    EXPECT_EQ(s.xsts_error, 2148916235);
    EXPECT_TRUE(s.no_license);
    EXPECT_TRUE(s.refuse_refresh);
    EXPECT_EQ(s.game_token_seconds, 0);
    EXPECT_EQ(s.poll_error, "expired_token");

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--msa-no-license", "yes"},
                                                {"--msa-interval", "0"},
                                                {"--msa-xsts-error", "-1"},
                                                {"--msa-colour", "1"},
                                                {"--msa-pending-polls"}}) {
        SCOPED_TRACE(bad[0]);
        error.clear();
        EXPECT_FALSE(demo::parse_command_line(bad, error));
        EXPECT_NE(error.find(bad[0].substr(6)), std::string::npos) << error;
    }
}

class MicrosoftControlRoute : public MicrosoftFixture {};

TEST_F(MicrosoftControlRoute, ARunningMirrorSwitchesToTheNamedFailure) {
    start();
    httplib::Client client("127.0.0.1", mirror_->port());
    auto r = client.Post("/msa-demo/switches?xsts-error=2148916233", "", "text/plain");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    auto result = log_in();
    EXPECT_EQ(result.error.xerr, 2148916233);

    auto bad = client.Post("/msa-demo/switches?xsts-error=2148916238&no-such=1", "", "text/plain");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    EXPECT_EQ(mirror_->microsoft().switches().xsts_error, 2148916233) << "nothing half-applied";
}

}  // namespace
}  // namespace orv::test
