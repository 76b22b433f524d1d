#include "startup/password_file.h"

#include <nettle/des.h>

#include <array>
#include <cstdint>

#include "platform/files.h"
#include "startup/settings.h"
#include "support/text_encoding.h"

namespace orv {
namespace {

constexpr size_t kBlock = DES_BLOCK_SIZE;
constexpr size_t kLengthField = 4;

uint8_t reverse_bits(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i) r = static_cast<uint8_t>(r | (((b >> i) & 1) << (7 - i)));
    return r;
}

// The pass phrase folded into eight bytes, each byte bit-reversed because the file's cipher
// feeds key bytes into the schedule least-significant bit first.
des_ctx key_schedule(std::string_view 口令) {
    std::string phrase = support::utf8_to_gbk(口令);
    std::array<uint8_t, DES_KEY_SIZE> key{};
    for (size_t i = 0; i < phrase.size(); ++i)
        key[i % key.size()] ^= static_cast<uint8_t>(phrase[i]);
    for (uint8_t& b : key) b = reverse_bits(b);
    des_ctx ctx;
    // A weak key (the empty pass phrase folds to one) is reported but still works; files made
    // with it must stay readable, so the schedule is used either way.
    [[maybe_unused]] bool strong = des_set_key(&ctx, key.data()) == 1;
    return ctx;
}

uint8_t* bytes(std::string& s) {
    return reinterpret_cast<uint8_t*>(s.data());
}

std::string vrn_path(const std::string& 游戏目录) {
    return platform::join_path(游戏目录, "vrn.dat");
}

}  // namespace

std::string 密码_加密字节(std::string_view 数据, std::string_view 口令) {
    if (数据.empty()) return {};
    size_t framed = kLengthField + 数据.size();
    std::string block((framed + kBlock - 1) / kBlock * kBlock, '\0');
    uint32_t n = static_cast<uint32_t>(数据.size());
    for (size_t i = 0; i < kLengthField; ++i) block[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    block.replace(kLengthField, 数据.size(), 数据);
    des_ctx ctx = key_schedule(口令);
    des_encrypt(&ctx, block.size(), bytes(block), bytes(block));
    return block;
}

std::string 密码_解密字节(std::string_view 密文, std::string_view 口令) {
    if (密文.empty() || 密文.size() % kBlock != 0) return {};
    std::string plain(密文);
    des_ctx ctx = key_schedule(口令);
    des_decrypt(&ctx, plain.size(), bytes(plain), bytes(plain));
    uint64_t n = 0;
    for (size_t i = 0; i < kLengthField; ++i)
        n |= static_cast<uint64_t>(static_cast<uint8_t>(plain[i])) << (8 * i);
    uint64_t length = plain.size();
    if (n < 1 || n > length - kLengthField || length >= n + 12) return {};
    return plain.substr(kLengthField, static_cast<size_t>(n));
}

std::string 密码_加密(std::string_view 密码, std::string_view 口令) {
    return 密码_加密字节(support::utf8_to_gbk(密码), 口令);
}

std::string 密码_解密(std::string_view 密文, std::string_view 口令) {
    return support::gbk_to_utf8(密码_解密字节(密文, 口令));
}

std::string 密码文件口令(const 设置& 配置) {
    std::string phrase = 配置.取(文本键::密码文件口令);
    return phrase.empty() ? std::string(默认密码文件口令) : phrase;
}

std::string 读取保存的密码(const std::string& 游戏目录, std::string_view 口令) {
    auto content = platform::read_file(vrn_path(游戏目录));
    return content ? 密码_解密(*content, 口令) : std::string();
}

bool 保存密码(const std::string& 游戏目录, std::string_view 密码, std::string_view 口令) {
    if (!platform::make_folders(游戏目录)) return false;
    // The cipher's key is public, so only the file's rights keep other users out.
    return platform::write_private_file(vrn_path(游戏目录), 密码_加密(密码, 口令), 0600);
}

bool 删除保存的密码(const std::string& 游戏目录) {
    return platform::remove_file(vrn_path(游戏目录));
}

}  // namespace orv
