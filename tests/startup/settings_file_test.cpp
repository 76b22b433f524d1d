/*
 * Checks how single settings are written to and read from a temporary vrnconfig.ini. Tokens of the
 * unified log-in section are protected on writing and opened on reading, while other keys pass
 * unchanged. The fixture's raw reads past that layer, so a test can compare the stored value with
 * the one handed back.
 */
#include "startup/settings_file.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "startup/token_protection.h"
#include "support/profile_file.h"
#include "support/temp_folder.h"
#include "support/text_encoding.h"

namespace {

using namespace orv;
using orv::test::TempFolder;

class SettingsFile : public ::testing::Test {
  protected:
    TempFolder dir;
    std::string ini = dir / "vrnconfig.ini";
    std::string raw(std::string_view section, std::string_view key) {
        return support::profile_read(ini, section, key);
    }
};

TEST_F(SettingsFile, PlainKeysGoStraightThrough) {
    写配置(ini, 节_启动器, "JAVA路径", "/usr/lib/jvm/bin/java");
    EXPECT_EQ(读配置(ini, 节_启动器, "java路径"), "/usr/lib/jvm/bin/java");
    写配置(ini, 节_启动器, "玩家名字", "");
    // An empty value still writes its key; the search text is in GBK because the file is.
    EXPECT_NE(platform::read_file(ini)->find(support::utf8_to_gbk("玩家名字=\r\n")),
              std::string::npos);
    EXPECT_EQ(读配置(ini, 节_启动器, "玩家名字"), "");
    EXPECT_EQ(读配置(dir / "missing.ini", 节_启动器, "玩家名字"), "");
}

TEST_F(SettingsFile, TokensAreNeverStoredInTheClear) {
    // Letter case and a leading blank must not let a token slip past the protection, nor may the
    // section's case.
    for (const char* key : {"TokenA", "tokenc", " TOKENA"}) {
        写配置(ini, "NIDE8AUTH", key, "secret-token-1234");
        std::string stored = raw(节_统一登录, key);
        EXPECT_TRUE(令牌_已保护(stored)) << key;
        EXPECT_EQ(platform::read_file(ini)->find("secret-token-1234"), std::string::npos);
        EXPECT_EQ(读配置(ini, 节_统一登录, key), "secret-token-1234") << key;
    }
    // Other keys of the section, and the same names elsewhere, are not tokens.
    写配置(ini, 节_统一登录, "UUID", "u-1");
    写配置(ini, 节_启动器, "TokenA", "plain");
    EXPECT_EQ(raw(节_统一登录, "UUID"), "u-1");
    EXPECT_EQ(raw(节_启动器, "TokenA"), "plain");
}

TEST_F(SettingsFile, ClearTokenFromAnOldFileIsReadThenProtectedAtNextWrite) {
    dir.write("vrnconfig.ini", "[nide8auth]\r\nTokenA=old-clear\r\nTokenC=\r\n");
    EXPECT_EQ(读配置(ini, 节_统一登录, "TokenA"), "old-clear");
    EXPECT_EQ(读配置(ini, 节_统一登录, "TokenC"), "");
    // Reading alone changes nothing on disk; writing the value back is what protects it.
    写配置(ini, 节_统一登录, "TokenA", 读配置(ini, 节_统一登录, "TokenA"));
    EXPECT_TRUE(令牌_已保护(raw(节_统一登录, "TokenA")));
    EXPECT_EQ(读配置(ini, 节_统一登录, "TokenA"), "old-clear");
}

TEST_F(SettingsFile, EmptyTokenStaysEmptyAndForeignTokenReadsEmpty) {
    写配置(ini, 节_统一登录, "TokenC", "");
    EXPECT_EQ(raw(节_统一登录, "TokenC"), "");
    EXPECT_NE(platform::read_file(ini)->find("TokenC=\r\n"), std::string::npos);

    // Sealed under a key derived from other inputs, so it has the right form but cannot be opened
    // here.
    auto foreign = 令牌_保护("t", 令牌_派生密钥("elsewhere", "0", "x"));
    support::profile_write(ini, 节_统一登录, "TokenA", *foreign);
    EXPECT_EQ(读配置(ini, 节_统一登录, "TokenA"), "");
    support::profile_write(ini, 节_统一登录, "TokenC", "dp1:garbage");
    EXPECT_EQ(读配置(ini, 节_统一登录, "TokenC"), "");
}

}  // namespace
