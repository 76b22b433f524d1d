// `account` as players and scripts meet it: the settings' account listed beside the stored
// ones, two processes adding at once, a damaged list, no secret in any output, and a dry run
// playing the selected Microsoft account.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <set>
#include <thread>

#include "cli_fixture.h"
#include "platform/files.h"
#include "platform/profile_lock.h"
#include "support/endpoints.h"

namespace orv::test {
namespace {

using nlohmann::json;

// A Microsoft account as its log-in stores it, the tokens still in the clear as an older
// writer may have left them; the next write protects them.
constexpr std::string_view kMicrosoftList = R"({"selected":"","accounts":[
  {"id":"ms1","kind":"microsoft","name":"Alex","uuid":"0123456789abcdef0123456789abcdef",
   "accessToken":"GAME-TOKEN-5150","refreshToken":"REFRESH-TOKEN-8086","expiresAt":1893456000,
   "xuid":"2535405290","clientId":"app-id"}]})";

// The list above as this build stores it: its game token still lives and came from the log-in
// address the run folder names, so nothing is sent anywhere to use or refresh it.
std::string microsoft_list(const std::string& run_folder) {
    std::string text(kMicrosoftList);
    const std::string issuer = support::load_endpoints(run_folder).microsoft_login;
    text.insert(text.rfind('}', text.rfind(']')), R"(,"issuer":")" + issuer + "\"");
    return text;
}

struct AccountCli : ::testing::Test {
    CliFolders folders;
    CliResult run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--dir", folders.run.path(), "account"});
        return run_cli(args, folders.environment());
    }
    json run_json(std::vector<std::string> args) const {
        args.push_back("--json");
        CliResult r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return json::parse(r.out);
    }
    std::string list_file() const { return folders.run / "accounts.json"; }
};

// The settings of the original program name the password log-in: it shows as the current
// entry, the stored offline account beside it, and nothing of the settings enters the file.
TEST_F(AccountCli, TheSettingsAccountShowsBesideTheStoredOnes) {
    folders.run.write("vrnconfig.ini",
                      "[dedevodived]\r\n\xCD\xE6\xBC\xD2\xC3\xFB\xD7\xD6=mail@example.test\r\n"
                      "\xCA\xC7\xB7\xF1\xD5\xFD\xB0\xE6\xB5\xC7\xC2\xBD=\xD5\xE6\r\n");
    json added = run_json({"add", "offline", "Steve"});
    EXPECT_EQ(added["kind"], "offline");
    json doc = run_json({"list"});
    EXPECT_EQ(doc["current"], "settings-yggdrasil");
    ASSERT_EQ(doc["accounts"].size(), 2u);
    EXPECT_EQ(doc["accounts"][0]["kind"], "yggdrasil");
    EXPECT_EQ(doc["accounts"][0]["name"], "mail@example.test");
    EXPECT_EQ(doc["accounts"][0]["source"], "settings");
    EXPECT_EQ(doc["accounts"][1]["id"], added["id"]);
    EXPECT_EQ(platform::read_file(list_file())->find("mail@example.test"), std::string::npos);

    CliResult text = run({"list"});
    EXPECT_NE(text.out.find("* settings-yggdrasil  正版登陆  mail@example.test  （来自设置）"),
              std::string::npos)
        << text.out;

    // Selecting the offline account hands it to the settings, which then decide.
    run_json({"select", added["id"]});
    EXPECT_EQ(run_json({"list"})["current"], "settings-offline");
    CliResult dry = run_cli({"--dir", folders.run.path(), "launch", "t", "--dry-run", "--json"},
                            folders.environment());
    std::vector<std::string> argv = json::parse(dry.out);
    EXPECT_EQ(*(std::find(argv.begin(), argv.end(), "--username") + 1), "Steve");
}

TEST_F(AccountCli, UsageAndRefusals) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"add", "unified"}, 1, "统一通行证账户在设置窗口中设置。"},
        {{"add", "elsewhere"},
         2,
         "不能在命令行添加 elsewhere 账户（可添加: offline、microsoft、external）"},
        {{"add", "microsoft", "x"}, 2, "多余的参数: x"},
        {{"add", "external"}, 2, "add external 缺少验证服务器地址"},
        {{"add", "yggdrasil", "x"}, 1, "正版登陆账户在设置窗口中设置。"},
        {{"add", "offline"}, 2, "add offline 缺少玩家名"},
        {{"add", "offline", "ab"}, 1, "请确认玩家名长度大于3。"},
        {{"remove"}, 2, "remove 缺少账户标识"},
        {{"remove", "settings-offline"}, 1, "来自设置，请在设置窗口中修改"},
        {{"select", "nope"}, 1, "没有标识为 nope 的账户。"},
        {{"list", "x"}, 2, "多余的参数: x"},
        {{"frobnicate"}, 2, "未知的操作: frobnicate"},
    };
    for (const auto& c : cases) {
        CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(platform::path_exists(list_file()));
}

TEST_F(AccountCli, NoSecretInAnyOutputAndOnlyTheOwnerReadsTheFile) {
    folders.run.write("accounts.json", microsoft_list(folders.run.path()));
    std::string outputs;
    for (std::vector<std::string> args :
         {std::vector<std::string>{"select", "ms1"}, {"list"}, {"refresh"}, {"refresh", "ms1"}}) {
        for (bool as_json : {false, true}) {
            auto with = args;
            if (as_json) with.push_back("--json");
            CliResult r = run(with);
            EXPECT_EQ(r.status, 0) << r.err;
            outputs += r.out + r.err;
        }
    }
    json doc = run_json({"list"});
    EXPECT_EQ(doc["current"], "ms1");
    EXPECT_EQ(doc["accounts"][0]["xuid"], "2535405290");
    EXPECT_EQ(doc["accounts"][0]["has_token"], true);
    for (const char* secret : {"GAME-TOKEN-5150", "REFRESH-TOKEN-8086"}) {
        EXPECT_EQ(outputs.find(secret), std::string::npos) << secret;
        EXPECT_EQ(platform::read_file(list_file())->find(secret), std::string::npos) << secret;
    }
    struct stat st {};
    ASSERT_EQ(::stat(list_file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

// The dry run plays the selected Microsoft account: its name, id, user type, Xbox id and
// application id, the old-form user properties "{}", the token masked.
TEST_F(AccountCli, DryRunPlaysTheSelectedMicrosoftAccount) {
    folders.run.write(
        ".minecraft/versions/t/t.json",
        R"({"id":"t","mainClass":"a.Main","assetIndex":{"id":"t","url":"http://127.0.0.1:9/t"},)"
        R"("minecraftArguments":"--username ${auth_player_name} --uuid ${auth_uuid} )"
        R"(--accessToken ${auth_access_token} --userType ${user_type} --userProperties )"
        R"(${user_properties} --xuid ${auth_xuid} --clientId ${clientid}"})");
    folders.run.write("vrnconfig.ini", kSettingsChoosingT);
    folders.run.write("accounts.json", microsoft_list(folders.run.path()));
    run_json({"select", "ms1"});
    CliResult r = run_cli({"--dir", folders.run.path(), "launch", "--dry-run", "--json"},
                          folders.environment());
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> argv = json::parse(r.out);
    auto main_class = std::find(argv.begin(), argv.end(), "a.Main");
    ASSERT_NE(main_class, argv.end()) << r.out;
    EXPECT_EQ(std::vector<std::string>(main_class + 1, argv.end()),
              (std::vector<std::string>{"--username", "Alex", "--uuid",
                                        "0123456789abcdef0123456789abcdef", "--accessToken",
                                        "********", "--userType", "msa", "--userProperties", "{}",
                                        "--xuid", "2535405290", "--clientId", "app-id"}));
    EXPECT_EQ(r.out.find("GAME-TOKEN"), std::string::npos);
}

TEST_F(AccountCli, TwoProcessesAddingInALoopLoseNothing) {
    constexpr int kAdds = 15;
    std::vector<std::thread> writers;
    std::vector<int> failures(2);
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kAdds; ++i)
                failures[w] +=
                    run({"add", "offline", "W" + std::to_string(w) + "_" + std::to_string(i)})
                        .status != 0;
        });
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures, (std::vector<int>{0, 0}));
    json doc = json::parse(*platform::read_file(list_file()));
    std::set<std::string> names;
    for (const auto& a : doc["accounts"]) names.insert(a["name"].get<std::string>());
    EXPECT_EQ(names.size(), size_t{2 * kAdds});
}

// A damaged list is put aside with a message naming both files; the settings' account goes on.
TEST_F(AccountCli, ADamagedListIsPutAsideAndTheSettingsAccountStillLaunches) {
    folders.run.write("vrnconfig.ini", kSettingsChoosingT);
    folders.run.write("accounts.json", "{\"accounts\": [ {\"id\": ");
    CliResult dry = run_cli({"--dir", folders.run.path(), "launch", "--dry-run", "--json"},
                            folders.environment());
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.err.find("已损坏（不是有效的 JSON）；设置中的账户仍可使用"), std::string::npos)
        << dry.err;
    EXPECT_TRUE(platform::path_exists(list_file()));  // a dry run changes nothing

    CliResult r = run({"list"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("已另存为 " + list_file() + ".damaged-"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("* settings-offline  离线  Steve"), std::string::npos) << r.out;
    EXPECT_FALSE(platform::path_exists(list_file()));
    EXPECT_EQ(run({"list"}).err, "");
}

}  // namespace
}  // namespace orv::test
