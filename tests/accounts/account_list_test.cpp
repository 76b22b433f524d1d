// The account list file: what survives writers in two processes, a damaged file, the secrets
// on disk, and how the settings' own accounts show beside the stored ones.
#include "accounts/account_list.h"

#include "accounts/account_kinds.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <set>

#include "platform/files.h"
#include "startup/settings.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"
#include "support/text_encoding.h"

namespace orv::accounts {
namespace {

using test::TempFolder;

账户 微软账户() {
    return {.类别 = 账户类别::微软,
            .名称 = "Alex",
            .UUID = "0123456789abcdef0123456789abcdef",
            .访问令牌 = "game-token-5150",
            .刷新令牌 = "refresh-token-8086",
            .令牌到期 = 1893456000,
            .xuid = "2535405290",
            .客户端ID = "00000000-app",
            .皮肤地址 = "https://textures.example.test/skin/alex.png"};
}

账户 外置账户() {
    return {.类别 = 账户类别::外置,
            .名称 = "Sam",
            .UUID = "fedcba9876543210fedcba9876543210",
            .访问令牌 = "ext-access-6502",
            .客户端令牌 = "ext-client-z80",
            .API根 = "https://skins.example.test/api/yggdrasil",
            .服务器名称 = "Example Skins"};
}

账户 离线账户(std::string name) {
    账户 a;
    a.名称 = std::move(name);
    return a;
}

struct ListFolder {
    TempFolder run;
    std::string file = 账户列表路径(run.path());
    设置 settings{run / "vrnconfig.ini"};

    // A settings file as the original program writes it: GBK, CRLF.
    void settings_file(std::string_view utf8_lines) const {
        std::string text;
        for (char c : utf8_lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        run.write("vrnconfig.ini", support::utf8_to_gbk(text));
    }
    std::string raw() const { return platform::read_file(file).value_or(""); }
};

TEST(AccountList, SecretsAreOwnerOnlyAndProtectedAndEveryFieldComesBack) {
    ListFolder f;
    auto ms = 添加账户(f.file, 微软账户());
    auto ext = 添加账户(f.file, 外置账户());
    ASSERT_EQ(ms.错误, "");
    ASSERT_EQ(ext.错误, "");
    EXPECT_NE(ms.标识, ext.标识);

    struct stat st {};
    ASSERT_EQ(::stat(f.file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string raw = f.raw();
    for (const char* secret :
         {"game-token-5150", "refresh-token-8086", "ext-access-6502", "ext-client-z80"})
        EXPECT_EQ(raw.find(secret), std::string::npos) << secret;
    auto doc = nlohmann::json::parse(raw);
    // Not a secret: the head is fetched from it.
    EXPECT_EQ(doc["accounts"][0]["skin"], "https://textures.example.test/skin/alex.png");
    for (const char* key : {"accessToken", "refreshToken"})
        EXPECT_TRUE(doc["accounts"][0][key].get<std::string>().starts_with("dp1:")) << key;

    auto read = 账户列表_读取(f.file);
    EXPECT_EQ(read.提示, "");
    ASSERT_EQ(read.文件.账户表.size(), 2u);
    账户 want = 微软账户();
    want.标识 = ms.标识;
    EXPECT_EQ(read.文件.账户表[0], want);
    want = 外置账户();
    want.标识 = ext.标识;
    EXPECT_EQ(read.文件.账户表[1], want);
}

// The head shows the skin the profile wears, and a renewal that brings no profile keeps it.
TEST(AccountList, TheMicrosoftProfilesWornSkinIsKept) {
    const struct {
        const char* what;
        std::vector<MinecraftSkin> skins;
        const char* kept;
    } cases[] = {
        {"the active one",
         {{"a", "INACTIVE", "https://t.test/a.png", ""},
          {"b", "ACTIVE", "https://t.test/b.png", ""}},
         "https://t.test/b.png"},
        {"else the first",
         {{"a", "INACTIVE", "https://t.test/a.png", ""},
          {"b", "INACTIVE", "https://t.test/b.png", ""}},
         "https://t.test/a.png"},
        {"none", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MicrosoftAccount m;
        m.name = "Alex";
        m.skins = c.skins;
        const 账户 a = 账户_取自微软(m, "app");
        EXPECT_EQ(a.皮肤地址, c.kept);
        // What a renewal starts from and gives back when the game token is still good.
        EXPECT_EQ(账户_取自微软(微软账户_取自(a), "app").皮肤地址, c.kept);
    }
}

// A newer launcher's file: a token still in the clear, members and a kind this one does not
// know. All of it survives a write; the clear token is protected by it.
TEST(AccountList, WhatThisVersionDoesNotKnowSurvivesAWrite) {
    ListFolder f;
    f.run.write("accounts.json", R"({"selected":"a1","accounts":[
        {"id":"a1","kind":"microsoft","name":"Alex","accessToken":"clear-tok","skin":{"u":1}},
        {"id":"b2","kind":"future-kind","secretish":"dp1:zzz"}]})");
    auto before = 账户列表_读取(f.file);
    ASSERT_EQ(before.提示, "");
    ASSERT_EQ(before.文件.账户表.size(), 1u);
    EXPECT_EQ(before.文件.账户表[0].访问令牌, "clear-tok");

    ASSERT_EQ(添加账户(f.file, 离线账户("Steve")).错误, "");
    std::string raw = f.raw();
    EXPECT_EQ(raw.find("clear-tok"), std::string::npos);
    auto doc = nlohmann::json::parse(raw);
    EXPECT_EQ(doc["selected"], "a1");
    EXPECT_EQ(doc["accounts"][0]["skin"], nlohmann::json({{"u", 1}}));
    // Known accounts first, then the ones of unknown kinds as they were.
    EXPECT_EQ(doc["accounts"][2],
              nlohmann::json::parse(R"({"id":"b2","kind":"future-kind","secretish":"dp1:zzz"})"));
    auto after = 账户列表_读取(f.file);
    EXPECT_EQ(after.文件.账户表[0].访问令牌, "clear-tok");
    EXPECT_EQ(after.文件.选定, "a1");
}

TEST(AccountList, TwoProcessesAddingAtOnceLoseNothing) {
    ListFolder f;
    constexpr int kProcesses = 2, kAdds = 40;
    EXPECT_TRUE(test::run_in_child_processes(kProcesses, [&](int p) {
        int failed = 0;
        for (int i = 0; i < kAdds; ++i)
            failed += !添加账户(f.file, 离线账户("P" + std::to_string(p) + "_" + std::to_string(i)))
                           .错误.empty();
        return failed == 0;
    }));
    auto read = 账户列表_读取(f.file);
    EXPECT_EQ(read.提示, "");
    std::set<std::string> names, ids;
    for (const auto& a : read.文件.账户表) {
        names.insert(a.名称);
        ids.insert(a.标识);
    }
    EXPECT_EQ(names.size(), size_t{kProcesses * kAdds});
    EXPECT_EQ(ids.size(), size_t{kProcesses * kAdds});
}

TEST(AccountList, ADamagedFileIsKeptAsideAndTheSettingsAccountStillWorks) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{\"accounts\":[", "不是有效的 JSON"},
        {"[1,2]", "不是一个 JSON 对象"},
        {R"({"accounts":{"id":"x"}})", "accounts 不是一个数组"},
        {R"({"accounts":[{"kind":"offline","name":"Steve"}]})", "第 1 个账户缺少 id"},
        {R"({"accounts":[{"id":"x","kind":"microsoft","accessToken":7}]})", "accessToken 不是文本"},
    };
    for (auto [content, reason] : cases) {
        ListFolder f;
        f.settings_file("[dedevodived]\n玩家名字=Steve\n");
        f.run.write("accounts.json", content);
        auto all = 列出账户(f.file, f.settings);
        EXPECT_NE(all.提示.find("账户列表文件 " + f.file + " 已损坏"), std::string::npos)
            << all.提示;
        EXPECT_NE(all.提示.find(reason), std::string::npos) << all.提示;
        EXPECT_NE(all.提示.find("设置中的账户仍可使用"), std::string::npos) << all.提示;
        // The damaged content is kept whole under the name the message gives.
        EXPECT_FALSE(platform::path_exists(f.file));
        std::vector<std::string> aside;
        for (const auto& name : platform::list_folder(f.run.path()))
            if (name.starts_with("accounts.json.damaged-")) aside.push_back(name);
        ASSERT_EQ(aside.size(), 1u) << content;
        EXPECT_NE(all.提示.find(aside[0]), std::string::npos);
        EXPECT_EQ(platform::read_file(f.run / aside[0]), std::string(content));
        // The settings' account is the one in use, and the list takes new accounts again.
        ASSERT_EQ(all.账户表.size(), 1u);
        EXPECT_EQ(all.当前, "settings-offline");
        EXPECT_EQ(添加账户(f.file, 离线账户("Alex")).错误, "");
        EXPECT_EQ(账户列表_读取(f.file).文件.账户表.size(), 1u);
    }
}

// The accounts of a settings file written by the original program show as entries, in the
// order the launch decides between them, and are never copied into the list file.
TEST(AccountList, TheSettingsAccountsShowAsEntries) {
    struct Case {
        std::string_view settings;
        std::vector<std::pair<std::string, 账户类别>> entries;
    };
    const Case cases[] = {
        {"[dedevodived]\n玩家名字=Steve\n", {{"settings-offline", 账户类别::离线}}},
        {"[dedevodived]\n玩家名字=Steve\n是否正版登陆=真\n",
         {{"settings-yggdrasil", 账户类别::正版}}},
        {"[dedevodived]\n玩家名字=Steve\n[nide8auth]\n启用=真\nID=srv1\nUUID=u-1\n",
         {{"settings-unified", 账户类别::统一登录}}},
        {"[dedevodived]\n玩家名字=Steve\n是否正版登陆=真\n[nide8auth]\n启用=真\nID=srv1\n",
         {{"settings-yggdrasil", 账户类别::正版}, {"settings-unified", 账户类别::统一登录}}},
        {"[dedevodived]\n是否正版登陆=假\n", {}},
    };
    for (const auto& c : cases) {
        ListFolder f;
        f.settings_file(c.settings);
        auto all = 列出账户(f.file, f.settings);
        ASSERT_EQ(all.账户表.size(), c.entries.size()) << c.settings;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(all.账户表[i].标识, c.entries[i].first);
            EXPECT_EQ(all.账户表[i].类别, c.entries[i].second);
            EXPECT_EQ(all.账户表[i].名称, "Steve");
            EXPECT_TRUE(all.账户表[i].来自设置);
        }
        EXPECT_EQ(all.当前, c.entries.empty() ? "" : c.entries[0].first);
        if (c.entries.size() == 1 && c.entries[0].second == 账户类别::统一登录) {
            EXPECT_EQ(all.账户表[0].UUID, "u-1");
            EXPECT_EQ(all.账户表[0].服务器名称, "srv1");
        }
        EXPECT_FALSE(platform::path_exists(f.file));
    }
}

TEST(AccountList, SelectionDecidesOnlyForTheNewKinds) {
    ListFolder f;
    f.settings_file("[dedevodived]\n玩家名字=Steve\n是否正版登陆=真\n[nide8auth]\n启用=真\nID=s\n");
    std::string ms = 添加账户(f.file, 微软账户()).标识;
    std::string offline = 添加账户(f.file, 离线账户("Alex")).标识;

    ASSERT_EQ(选定账户(f.file, f.settings, ms).错误, "");
    EXPECT_EQ(列出账户(f.file, f.settings).当前, ms);
    ASSERT_TRUE(选定新类账户(账户列表_读取(f.file).文件));
    EXPECT_EQ(选定新类账户(账户列表_读取(f.file).文件)->访问令牌, "game-token-5150");

    // Back to the settings' own account: the list lets go and the settings are unchanged.
    ASSERT_EQ(选定账户(f.file, f.settings, "settings-unified").错误, "");
    EXPECT_FALSE(选定新类账户(账户列表_读取(f.file).文件));
    EXPECT_TRUE(f.settings.取(开关键::是否正版登陆));
    EXPECT_EQ(列出账户(f.file, f.settings).当前, "settings-yggdrasil");

    // A stored offline account goes into the settings keys, which then decide.
    ASSERT_EQ(选定账户(f.file, f.settings, ms).错误, "");
    ASSERT_EQ(选定账户(f.file, f.settings, offline).错误, "");
    EXPECT_EQ(f.settings.取(文本键::玩家名字), "Alex");
    EXPECT_FALSE(f.settings.取(开关键::是否正版登陆));
    EXPECT_FALSE(f.settings.取(开关键::统一登录启用));
    EXPECT_EQ(f.settings.取(文本键::统一登录ID), "s");
    EXPECT_EQ(列出账户(f.file, f.settings).当前, "settings-offline");

    EXPECT_NE(选定账户(f.file, f.settings, "settings-unified").错误, "");
    EXPECT_NE(选定账户(f.file, f.settings, "nope").错误, "");
}

TEST(AccountList, RemovingTheSelectedAccountGivesTheSettingsBack) {
    ListFolder f;
    f.settings_file("[dedevodived]\n玩家名字=Steve\n");
    std::string ms = 添加账户(f.file, 微软账户()).标识;
    ASSERT_EQ(选定账户(f.file, f.settings, ms).错误, "");
    EXPECT_NE(删除账户(f.file, "settings-offline").错误.find("来自设置"), std::string::npos);
    ASSERT_EQ(删除账户(f.file, ms).错误, "");
    auto all = 列出账户(f.file, f.settings);
    EXPECT_EQ(all.账户表.size(), 1u);
    EXPECT_EQ(all.当前, "settings-offline");
    EXPECT_EQ(删除账户(f.file, ms).错误, "没有标识为 " + ms + " 的账户。");
}

TEST(AccountList, AddingChecksNamesAndRenewsTheSameProfile) {
    ListFolder f;
    for (std::string_view bad : {"ab", "输入游戏名",
                                 "a\x01"
                                 "bc",
                                 ""})
        EXPECT_NE(添加账户(f.file, 离线账户(std::string(bad))).错误, "") << bad;
    EXPECT_FALSE(platform::path_exists(f.file));
    EXPECT_EQ(添加账户(f.file, 离线账户("中文")).错误, "");  // four GBK bytes
    EXPECT_NE(添加账户(f.file, 离线账户("中文")).错误.find("已有名为 中文 的离线账户"),
              std::string::npos);

    std::string first = 添加账户(f.file, 微软账户()).标识;
    账户 again = 微软账户();
    again.访问令牌 = "game-token-renewed";
    EXPECT_EQ(添加账户(f.file, again).标识, first);
    auto list = 账户列表_读取(f.file).文件.账户表;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].访问令牌, "game-token-renewed");
}

}  // namespace
}  // namespace orv::accounts
