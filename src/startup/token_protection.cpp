#include "startup/token_protection.h"

#include <nettle/gcm.h>
#include <nettle/hkdf.h>
#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <nettle/sha2.h>

#include "platform/machine_identity.h"
#include "startup/base64.h"

namespace orv {
namespace {

constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = GCM_DIGEST_SIZE;
// Goes into the key derivation: with any character changed, values already stored no longer open.
constexpr std::string_view kInfoLabel = "orvlauncher token protection v1; uid=";

const uint8_t* bytes(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}
uint8_t* bytes(std::string& s) {
    return reinterpret_cast<uint8_t*>(s.data());
}

}  // namespace

令牌密钥 令牌_派生密钥(std::string_view 机器标识, std::string_view 用户标识,
                       std::string_view 用户密钥) {
    hmac_sha256_ctx mac;
    uint8_t prk[SHA256_DIGEST_SIZE];
    // HKDF's extract step takes the salt as its HMAC key, hence the machine id here; the context
    // is keyed again with prk before expanding.
    hmac_sha256_set_key(&mac, 机器标识.size(), bytes(机器标识));
    hkdf_extract(&mac, reinterpret_cast<nettle_hash_update_func*>(hmac_sha256_update),
                 reinterpret_cast<nettle_hash_digest_func*>(hmac_sha256_digest), SHA256_DIGEST_SIZE,
                 用户密钥.size(), bytes(用户密钥), prk);
    std::string info = std::string(kInfoLabel) + std::string(用户标识);
    令牌密钥 key{};
    hmac_sha256_set_key(&mac, sizeof prk, prk);
    hkdf_expand(&mac, reinterpret_cast<nettle_hash_update_func*>(hmac_sha256_update),
                reinterpret_cast<nettle_hash_digest_func*>(hmac_sha256_digest), SHA256_DIGEST_SIZE,
                info.size(), bytes(info), key.size(), key.data());
    return key;
}

std::optional<令牌密钥> 令牌_本机密钥() {
    std::string machine = platform::machine_id();
    std::string secret = platform::user_secret();
    if (machine.empty() && secret.empty()) return std::nullopt;
    return 令牌_派生密钥(machine, platform::user_id(), secret);
}

std::optional<std::string> 令牌_保护(std::string_view 明文, const 令牌密钥& 密钥) {
    // A 5-byte token needs 12 + 5 + 16 = 33 bytes, which become 44 Base64 characters after the
    // prefix.
    std::string sealed(kNonceSize + 明文.size() + kTagSize, '\0');
    uint8_t* nonce = bytes(sealed);
    // GCM loses its protection when a nonce repeats under one key, so without random bytes nothing
    // is sealed.
    if (!platform::random_bytes(nonce, kNonceSize)) return std::nullopt;
    gcm_aes256_ctx ctx;
    gcm_aes256_set_key(&ctx, 密钥.data());
    gcm_aes256_set_iv(&ctx, kNonceSize, nonce);
    gcm_aes256_encrypt(&ctx, 明文.size(), nonce + kNonceSize, bytes(明文));
    gcm_aes256_digest(&ctx, kTagSize, nonce + kNonceSize + 明文.size());
    return std::string(令牌保护前缀) + base64_encode(sealed);
}

std::optional<std::string> 令牌_解除保护(std::string_view 存储值, const 令牌密钥& 密钥) {
    if (!令牌_已保护(存储值)) return std::nullopt;
    auto sealed = base64_decode(存储值.substr(令牌保护前缀.size()));
    // Keeps the subtraction below from wrapping around; exactly 28 bytes is a sealed empty token.
    if (!sealed || sealed->size() < kNonceSize + kTagSize) return std::nullopt;
    const uint8_t* nonce = bytes(*sealed);
    size_t length = sealed->size() - kNonceSize - kTagSize;
    std::string clear(length, '\0');
    gcm_aes256_ctx ctx;
    gcm_aes256_set_key(&ctx, 密钥.data());
    gcm_aes256_set_iv(&ctx, kNonceSize, nonce);
    gcm_aes256_decrypt(&ctx, length, bytes(clear), nonce + kNonceSize);
    uint8_t tag[kTagSize];
    gcm_aes256_digest(&ctx, kTagSize, tag);
    // Decryption runs before the tag can be compared, so clear must not be returned ahead of this
    // check.
    if (!memeql_sec(tag, nonce + kNonceSize + length, kTagSize)) return std::nullopt;
    return clear;
}

std::string 令牌_保护(std::string_view 明文) {
    auto key = 令牌_本机密钥();
    if (!key) return {};
    return 令牌_保护(明文, *key).value_or(std::string());
}

std::optional<std::string> 令牌_解除保护(std::string_view 存储值) {
    auto key = 令牌_本机密钥();
    if (!key) return std::nullopt;
    return 令牌_解除保护(存储值, *key);
}

bool 令牌_已保护(std::string_view 存储值) {
    return 存储值.starts_with(令牌保护前缀);
}

}  // namespace orv
