/*
 * Exercises sealing a token under a key derived from three strings and opening it again. A value
 * sealed with one key must come back unchanged with that key, while another key or altered text
 * must give nothing. The later tests cover the key used when none is passed and the 32-byte secret
 * file on disk.
 */
#include "startup/token_protection.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/machine_identity.h"
#include "private_data_home.h"
#include "support/temp_folder.h"

namespace {

using namespace orv;

const 令牌密钥 kKey = 令牌_派生密钥("3de1a7f9978077108861aa418e665a5a", "1000", "secret");

TEST(TokenProtection, RoundTripWithoutTheClearText) {
    const std::string tokens[] = {"", "a", "0123456789abcdef0123456789abcdef",
                                  std::string(5000, 'z')};
    for (const std::string& token : tokens) {
        auto sealed = 令牌_保护(token, kKey);
        ASSERT_TRUE(sealed);
        EXPECT_TRUE(令牌_已保护(*sealed));
        // The empty string is found in any text, and one letter may turn up in the encoding by
        // chance, so only longer tokens are searched for.
        if (token.size() > 1) {
            EXPECT_EQ(sealed->find(token), std::string::npos);
        }
        EXPECT_EQ(令牌_解除保护(*sealed, kKey), token);
    }
    // A fresh nonce every time: the same token never gives the same text twice.
    EXPECT_NE(令牌_保护("tok", kKey), 令牌_保护("tok", kKey));
}

TEST(TokenProtection, KeyDependsOnMachineUserAndSecret) {
    // Each entry changes exactly one of the three inputs, the last of them only in the case of one
    // letter.
    const 令牌密钥 others[] = {
        令牌_派生密钥("another-machine", "1000", "secret"),
        令牌_派生密钥("3de1a7f9978077108861aa418e665a5a", "1001", "secret"),
        令牌_派生密钥("3de1a7f9978077108861aa418e665a5a", "1000", "secreT"),
    };
    std::string sealed = *令牌_保护("token", kKey);
    for (const auto& other : others) {
        EXPECT_NE(other, kKey);
        EXPECT_EQ(令牌_解除保护(sealed, other), std::nullopt);
    }
}

TEST(TokenProtection, DamagedValuesDoNotOpen) {
    std::string sealed = *令牌_保护("token-value", kKey);
    std::string flipped = sealed;
    // Index 10 lies past the four characters of "dp1:", and choosing between two letters makes
    // sure the text really changes.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    const std::string damaged[] = {
        "token-value",  // clear, not protected
        "dp1:",         // nothing inside
        "dp1:!!!not base64!!!",
        "dp1:AAAA",  // shorter than nonce + tag
        flipped,
        sealed.substr(0, sealed.size() - 4),  // cut
        "DP1:" + sealed.substr(4),            // prefix is exact
    };
    for (const auto& d : damaged) EXPECT_EQ(令牌_解除保护(d, kKey), std::nullopt) << d;
}

TEST(TokenProtection, LocalKeyIsStableAndKeptPrivate) {
    auto first = 令牌_本机密钥();
    ASSERT_TRUE(first);
    EXPECT_EQ(令牌_本机密钥(), first);
    EXPECT_EQ(令牌_解除保护(令牌_保护("abc")), "abc");
    std::string key_file = test::private_data_home() + "/orvlauncher/key";
    EXPECT_EQ(platform::read_file(key_file)->size(), 32u);
}

TEST(MachineIdentity, SecretFileIsCreatedOnceAndNeverReplaced) {
    test::TempFolder dir;
    // The folders a and b do not exist yet, so the call must make them as well.
    std::string path = dir / "a/b/key";
    std::string secret = platform::user_secret_at(path);
    ASSERT_EQ(secret.size(), 32u);
    EXPECT_EQ(platform::user_secret_at(path), secret);

    dir.write("damaged", "short");
    EXPECT_EQ(platform::user_secret_at(dir / "damaged"), "");
    EXPECT_EQ(platform::read_file(dir / "damaged"), "short");
}

}  // namespace
