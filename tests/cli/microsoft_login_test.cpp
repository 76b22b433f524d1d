// `login microsoft` through the real binary against the demo mirror: what the player reads
// (address, code, a QR code that scans), the profile at the end and never a token, the
// refusals as messages, and a build without an application id.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "mirror_server.h"
#include "run_folder.h"
#include "support/demo_world.h"
#include "support/endpoints.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

// Each test runs the command line binary in fresh temporary folders and checks its exit status,
// stdout and stderr. Where a mirror is needed, start() has to run before cli(), because it writes
// the mirror's endpoints into the run folder that cli() hands over as --dir. The QR helpers form a
// chain: qr_lines cuts the drawing out of stdout, modules_of turns each text line into two rows of
// modules, and finder_at looks for a corner pattern in those rows.
class CliMicrosoftLogin : public ::testing::Test {
  protected:
    // Can be called again within one test: the new mirror is up before the assignment destroys the
    // old one, and the endpoints are written anew. The two poll settings are overwritten whatever
    // the caller passed. A failed ASSERT here returns from start() only, not from the calling
    // test.
    void start(demo::MicrosoftSwitches switches = {}) {
        auto options = demo::default_mirror_options();
        switches.interval = 1;  // the poll's real wait, kept short
        switches.pending_polls = 1;
        options.microsoft = switches;
        mirror_ = start_demo_mirror(std::move(options));
        ASSERT_TRUE(mirror_);
        ASSERT_EQ(demo::write_endpoints(run.path(), mirror_->base_url()), "");
    }
    CliResult cli(std::vector<std::string> args) {
        // The folder option goes in front of the command, so {"login", "microsoft"} runs as --dir
        // <run> login microsoft.
        args.insert(args.begin(), {"--dir", run.path()});
        return run_cli(args, {home.path(), home / "data", {}});
    }

    std::unique_ptr<demo::DemoMirror> mirror_;
    TempFolder run, home;
};

// The QR code's modules read back from the half-block lines (light = true).
std::vector<std::vector<bool>> modules_of(const std::vector<std::string>& lines) {
    std::vector<std::vector<bool>> rows;
    for (const std::string& line : lines) {
        std::vector<bool> top, bottom;
        for (size_t i = 0; i < line.size();) {
            // A block glyph takes three bytes in UTF-8 and a space one, so the first byte decides
            // how far to step.
            const std::string glyph = line.substr(i, line[i] == ' ' ? 1 : 3);
            i += glyph.size();
            // One glyph holds two modules, upper and lower: "▀" is light above dark, "█" is light
            // in both, a space is dark in both.
            top.push_back(glyph == "█" || glyph == "▀");
            bottom.push_back(glyph == "█" || glyph == "▄");
        }
        rows.push_back(top);
        rows.push_back(bottom);
    }
    rows.pop_back();  // the last line's lower half lies below the code
    return rows;
}

// A finder pattern: a dark 7×7 ring, a light ring inside, a dark 3×3 core.
bool finder_at(const std::vector<std::vector<bool>>& m, size_t top, size_t left) {
    for (size_t r = 0; r < 7; ++r) {
        for (size_t c = 0; c < 7; ++c) {
            const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
            const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
            // Light is true, so a module must be false on the ring or core and true between them:
            // (1,1) must be light, (3,3) dark. The caller keeps top + 6 and left + 6 inside the
            // matrix.
            if (m[top + r][left + c] != !(ring || core)) return false;
        }
    }
    return true;
}

std::vector<std::string> qr_lines(const std::string& out) {
    std::vector<std::string> lines;
    size_t at = out.find("二维码");
    at = at == std::string::npos ? at : out.find('\n', at);
    while (at != std::string::npos && at + 1 < out.size()) {
        const size_t end = out.find('\n', at + 1);
        // If the output ends without a newline, end is npos: substr then takes the rest and the
        // loop stops.
        std::string line = out.substr(at + 1, end - at - 1);
        // The quiet zone makes every line of the drawing begin with a light module, so the first
        // line that does not is past its end.
        if (!line.starts_with("█") && !line.starts_with("▀")) break;
        lines.push_back(std::move(line));
        at = end;
    }
    return lines;
}

TEST_F(CliMicrosoftLogin, PrintsTheCodeAndAScannableAddressThenTheProfileWithoutTokens) {
    start();
    CliResult r = cli({"login", "microsoft"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("请用浏览器打开 " + mirror_->base_url() + "/msa/consumers/link"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("输入代码: "), std::string::npos);
    EXPECT_NE(r.out.find("已登录微软账户: OrvMicrosoft (7e57c0de0a1b4c2d8e9f00112233aabb)"),
              std::string::npos);
    // Both streams are searched, since a token could leak into either. The printed address
    // contains /msa/ with a slash, which does not match "msa-".
    for (const char* secret : {"game-", "refresh-", "msa-", "xsts-", "xbl-", "device-"}) {
        EXPECT_EQ((r.out + r.err).find(secret), std::string::npos) << secret;
    }

    auto m = modules_of(qr_lines(r.out));
    ASSERT_FALSE(m.empty()) << r.out;
    const size_t side = m.size();
    ASSERT_EQ(m[0].size(), side) << "square";
    // A QR code is 17 + 4v modules wide for version v, and the quiet zone adds 4: a side of 29
    // leaves 8, which is version 2.
    ASSERT_EQ((side - 4 - 17) % 4, 0u) << "a QR size plus a quiet zone of two";
    for (size_t i = 0; i < side; ++i) {
        EXPECT_TRUE(m[0][i] && m[1][i] && m[i][0] && m[i][side - 1]) << "quiet zone at " << i;
    }
    EXPECT_TRUE(finder_at(m, 2, 2));
    // Seven modules of pattern and two of quiet zone make 9: with a side of 29 the pattern covers
    // columns 20 to 26.
    EXPECT_TRUE(finder_at(m, 2, side - 9));
    EXPECT_TRUE(finder_at(m, side - 9, 2));
    // The fourth corner has no finder pattern, so a mirrored or turned drawing fails here.
    EXPECT_FALSE(finder_at(m, side - 9, side - 9));
}

TEST_F(CliMicrosoftLogin, JsonKeepsStdoutForTheResult) {
    start();
    CliResult r = cli({"login", "microsoft", "--json", "--no-qr"});
    ASSERT_EQ(r.status, 0) << r.err;
    // With exceptions off, bad JSON gives a discarded value that is not an object, so the next
    // check fails and shows the output. Prompt text on stdout would fail the same way.
    auto doc = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << r.out;
    EXPECT_EQ(doc["kind"], "microsoft");
    EXPECT_EQ(doc["name"], "OrvMicrosoft");
    EXPECT_EQ(doc["xuid"], "2535400123456789");
    EXPECT_EQ(doc["skins"][0]["url"], mirror_->base_url() + "/textures/demo-skin.png");
    EXPECT_FALSE(doc.contains("access_token"));
    EXPECT_NE(r.err.find("输入代码: "), std::string::npos);
    EXPECT_EQ(r.err.find("二维码"), std::string::npos);
}

TEST_F(CliMicrosoftLogin, RefusalsEndWithTheirMessage) {
    const struct {
        const char* name;
        const char* value;
        const char* message;
    } cases[] = {
        {"xsts-error", "2148916238", "儿童账户"},
        {"no-license", "1", "此微软账户没有购买 Minecraft"},
        {"poll-error", "authorization_declined", "拒绝"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New switches each round, so one refusal does not carry over into the next.
        demo::MicrosoftSwitches s;
        std::string error;
        ASSERT_TRUE(demo::apply_microsoft_switch(s, c.name, c.value, error)) << error;
        start(s);
        CliResult r = cli({"login", "microsoft", "--no-qr"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("已登录"), std::string::npos);
    }
}

TEST_F(CliMicrosoftLogin, WithoutAnApplicationIdItSaysSoAndTheRestWorks) {
    if (!support::default_endpoints().msa_client_id.empty())
        GTEST_SKIP() << "this build has an application id";
    // No mirror is started: the login has to stop at the missing id, with its own message rather
    // than a connection error.
    run.write("endpoints.ini", "[endpoints]\r\nmicrosoft-login=http://127.0.0.1:9\r\n");
    CliResult r = cli({"login", "microsoft"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("此版本未配置微软登录（缺少应用 ID）"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(cli({"list"}).status, 0);
}

TEST_F(CliMicrosoftLogin, AnUnknownKindIsAUsageError) {
    CliResult r = cli({"login", "mojang"});
    // Wrong usage exits with 2, whereas a refused login exits with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("未知的账户类型: mojang"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace orv::test
