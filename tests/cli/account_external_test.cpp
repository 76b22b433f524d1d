// `account add external`: an external server added from its address and logged in to, the
// password from standard input only, the account stored and selected, and never a secret in the
// output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "demo_names.h"
#include "support/demo_world.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

// googletest builds a new fixture object for each test, so home and runs start out empty every
// time, while the static mirror is started once and shared by the suite.
class AccountExternal : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { mirror_ = start_demo_mirror(); }
    static void TearDownTestSuite() { mirror_.reset(); }
    // A mirror that did not start fails the test here, before the body runs and site()
    // dereferences the null pointer.
    void SetUp() override { ASSERT_TRUE(mirror_); }

    // The command with `input` as its standard input.
    CliResult run(const std::string& input, std::vector<std::string> args) const {
        // With sh -c, the first argument after the script is $0 and the rest are "$@". So input
        // becomes the text for printf, and ORV_CLI_BIN with its arguments becomes the command at
        // the end of the pipe. '%s' adds no newline: "demo-password\n" arrives exactly so, and ""
        // is an immediate end of input. The quotes keep arguments with spaces or special
        // characters whole.
        std::vector<std::string> shell{"-c",      "printf '%s' \"$0\" | \"$@\"",
                                       input,     ORV_CLI_BIN,
                                       "--dir",   runs.path(),
                                       "account", "add",
                                       "external"};
        shell.insert(shell.end(), args.begin(), args.end());
        // The status of a pipeline is that of its last command, so the result carries the
        // program's own exit status, not printf's.
        return run_cli(shell, {home.path(), {}, {}}, "/bin/sh");
    }
    static std::string site() { return mirror_->base_url() + "/skin/"; }

    TempFolder home, runs;
    static inline std::unique_ptr<demo::DemoMirror> mirror_;
};

TEST_F(AccountExternal, LogsInWithThePipedPasswordAndTheNamedProfile) {
    auto r = run("demo-password\n", {site(), "--user", std::string(demo::kDefaultUser), "--profile",
                                     std::string(demo::kSecondProfileName), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["kind"], "external");
    EXPECT_EQ(doc["server_name"], "Orv 演示皮肤站");
    // The address given was site(), while the stored root is the API address, so the program must
    // have found it from the site.
    EXPECT_EQ(doc["api_root"], mirror_->base_url() + std::string(demo::kSkinSiteApi));
    EXPECT_EQ(doc["name"], demo::kSecondProfileName);
    EXPECT_EQ(doc["uuid"], demo::kSecondProfileId);
    EXPECT_EQ(doc["current"], true) << "a new log-in is the current account";
    EXPECT_EQ(doc["has_token"], true);
    // Both streams are searched, since a secret could also slip out in a message. The token values
    // are not known to the test, so it looks for the field names; has_token above shows that a
    // token is there without printing it.
    for (const std::string& text : {r.out, r.err}) {
        EXPECT_EQ(text.find("demo-password"), std::string::npos);
        EXPECT_EQ(text.find("accessToken"), std::string::npos) << text;
        EXPECT_EQ(text.find("clientToken"), std::string::npos) << text;
    }
    // Stored: the list shows it as the current account.
    auto list = run_cli({"--dir", runs.path(), "account", "list", "--json"}, {home.path(), {}, {}});
    ASSERT_EQ(list.status, 0) << list.err;
    auto listed = nlohmann::json::parse(list.out);
    EXPECT_EQ(listed["current"], doc["id"]);
}

// Status 1 is for an attempt that fails, such as a wrong password or an unknown profile; status 2
// is for a command line that is itself wrong, such as an unknown option or a missing --user.
TEST_F(AccountExternal, RefusalsSayWhy) {
    struct Case {
        const char* what;
        std::string input;
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const std::string user(demo::kDefaultUser);
    // Standard input is a pipe in every case, so the program has no terminal on which to ask for a
    // profile.
    const Case cases[] = {
        {"two profiles, none named, no terminal to ask",
         "demo-password\n",
         {site(), "--user", user},
         1,
         "多个角色（OrvDemo、OrvDemoAlt），请用 --profile 指定其中一个"},
        {"a profile the server does not have",
         "demo-password\n",
         {site(), "--user", user, "--profile", "Nobody"},
         1,
         "没有名为 Nobody 的角色"},
        {"the wrong password",
         "nope\n",
         {site(), "--user", user, "--profile", "OrvDemo"},
         1,
         "无效的凭据，用户名或密码错误。"},
        {"no password at all", "", {site(), "--user", user}, 1, "没有读到密码"},
        {"a web page without metadata",
         "demo-password\n",
         {mirror_->base_url() + "/doc", "--user", user},
         1,
         mirror_->base_url() + "/doc"},
        {"the password as an argument",
         "",
         {site(), "--user", user, "--password", "x"},
         2,
         "未知的选项: --password"},
        {"no user", "demo-password\n", {site()}, 2, "缺少 --user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = run(c.input, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Refusals go to stderr alone, so a script reading stdout gets nothing it could take for a
        // result.
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace orv::test
