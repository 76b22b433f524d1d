#include "startup/password_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nettle/des.h>

#include <random>

#include "platform/files.h"
#include "startup/settings.h"
#include "support/profile_file.h"
#include "support/temp_folder.h"

namespace {

using namespace orv;
using orv::test::TempFolder;

std::string from_hex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// Computed with `openssl enc -des-ecb -nopad -K <key>` over the framed plaintext, where <key> is
// the folded pass phrase with every byte bit-reversed ("6071mnb" -> 6c0cec8cb6764600,
// "0123456789abcdefXY" -> 0a8aca8aea8aca8a).
struct Vector {
    const char* phrase;
    std::string data;
    const char* cipher_hex;
};

const Vector kVectors[] = {
    {"6071mnb", "abc", "1f2f2eceec3392a8"},
    {"6071mnb", "hello", "22806063deed19aef6ab768ff794a403"},
    {"6071mnb", "\xC3\xDC\xC2\xEB", "b7815f37db02bb04"},  // "密码" in GBK
    {"0123456789abcdefXY", "Secret-123", "05e15b247efcffebd5e2bc0d48a05824"},
};

TEST(PasswordFile, MatchesIndependentDesVectors) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(密码_加密字节(v.data, v.phrase), from_hex(v.cipher_hex)) << v.phrase << v.data;
        EXPECT_EQ(密码_解密字节(from_hex(v.cipher_hex), v.phrase), v.data) << v.phrase << v.data;
    }
    EXPECT_EQ(密码_加密("密码", "6071mnb"), from_hex("b7815f37db02bb04"));
    EXPECT_EQ(密码_解密(from_hex("b7815f37db02bb04"), "6071mnb"), "密码");
}

TEST(PasswordFile, EmptyAndWeakKeys) {
    EXPECT_EQ(密码_加密字节("", "6071mnb"), "");
    EXPECT_EQ(密码_解密字节("", "6071mnb"), "");
    // The empty pass phrase folds to the all-zero key, a weak DES key: still usable both ways.
    std::string sealed = 密码_加密字节("pw", "");
    EXPECT_EQ(sealed.size(), 8u);
    EXPECT_EQ(密码_解密字节(sealed, ""), "pw");
    EXPECT_EQ(密码_解密字节(sealed, "6071mnb"), "");
}

// Raw DES-ECB under the bit-reversed key of "6071mnb" (the constant openssl was given above),
// so tests can build files with any length field.
des_ctx raw_key() {
    des_ctx ctx;
    des_set_key(&ctx, reinterpret_cast<const uint8_t*>(from_hex("6c0cec8cb6764600").data()));
    return ctx;
}

std::string raw(std::string blocks, bool encipher) {
    des_ctx ctx = raw_key();
    auto* p = reinterpret_cast<uint8_t*>(blocks.data());
    encipher ? des_encrypt(&ctx, blocks.size(), p, p) : des_decrypt(&ctx, blocks.size(), p, p);
    return blocks;
}

std::string file_with_length_field(uint32_t n, size_t length) {
    std::string plain(length, 'p');
    for (int i = 0; i < 4; ++i) plain[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return raw(plain, true);
}

TEST(PasswordFile, LengthFieldDecidesAsTheFileFormatSays) {
    struct Case {
        uint32_t n;
        size_t length;
        size_t result;  // bytes returned, 0 = rejected
    };
    const Case cases[] = {
        {5, 16, 5},    // the documented 16-byte case
        {12, 16, 12},  // fills the blocks exactly
        {4, 16, 0},    // too much padding: 16 is not below 4 + 12
        {13, 16, 0},   // more than the bytes after the field
        {0, 8, 0},    {1, 8, 1},          {4, 8, 4},
        {5, 8, 0},    {0xFFFFFFFF, 8, 0},  // no overflow in the bounds
        {20, 32, 0},  {21, 32, 21},       {28, 32, 28},
    };
    for (const auto& c : cases) {
        std::string out = 密码_解密字节(file_with_length_field(c.n, c.length), "6071mnb");
        EXPECT_EQ(out, std::string(c.result, 'p')) << "n=" << c.n << " length=" << c.length;
    }
    // 12 bytes are never a whole number of blocks, whatever the field says.
    std::string twelve = file_with_length_field(9, 16).substr(0, 12);
    EXPECT_EQ(密码_解密字节(twelve, "6071mnb"), "");
}

TEST(PasswordFile, RandomBytesNeverCrashAndFollowTheRule) {
    std::mt19937 rng(6071);
    for (size_t length = 0; length <= 40; ++length) {
        for (int round = 0; round < 20; ++round) {
            std::string junk(length, '\0');
            for (char& ch : junk) ch = static_cast<char>(rng());
            std::string out = 密码_解密字节(junk, "6071mnb");
            if (length == 0 || length % 8 != 0) {
                EXPECT_EQ(out, "");
                continue;
            }
            std::string plain = raw(junk, false);
            uint64_t n = static_cast<uint8_t>(plain[0]) | static_cast<uint8_t>(plain[1]) << 8 |
                         static_cast<uint8_t>(plain[2]) << 16 |
                         static_cast<uint64_t>(static_cast<uint8_t>(plain[3])) << 24;
            bool ok = n >= 1 && n <= length - 4 && length < n + 12;
            EXPECT_EQ(out, ok ? plain.substr(4, n) : "") << length;
        }
    }
}

TEST(PasswordFile, WholeFileHelpers) {
    TempFolder dir;
    std::string game = dir / ".minecraft";
    EXPECT_EQ(读取保存的密码(game, 默认密码文件口令), "");  // no file

    ASSERT_TRUE(保存密码(game, "密码Pass", 默认密码文件口令));
    EXPECT_EQ(读取保存的密码(game, 默认密码文件口令), "密码Pass");
    struct stat st {};
    ASSERT_EQ(::stat((game + "/vrn.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(保存密码(game, "", 默认密码文件口令));
    EXPECT_EQ(orv::platform::read_file(game + "/vrn.dat"), std::string());
    EXPECT_EQ(读取保存的密码(game, 默认密码文件口令), "");

    dir.write(".minecraft/vrn.dat", "not a cipher");
    EXPECT_EQ(读取保存的密码(game, 默认密码文件口令), "");

    EXPECT_TRUE(删除保存的密码(game));
    EXPECT_FALSE(orv::platform::file_exists(game + "/vrn.dat"));
    EXPECT_TRUE(删除保存的密码(game));  // nothing left to delete is fine
}

TEST(PasswordFile, PassPhraseSettingDefaultsTo6071mnb) {
    TempFolder dir;
    std::string ini = dir / "vrnconfig.ini";
    EXPECT_EQ(密码文件口令(orv::设置(ini)), "6071mnb");
    orv::support::profile_write(ini, "dedevodived", "密码文件口令", "other");
    EXPECT_EQ(密码文件口令(orv::设置(ini)), "other");
}

}  // namespace
