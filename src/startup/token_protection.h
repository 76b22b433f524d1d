// Protection of the stored unified-login tokens: AES-256-GCM under a key bound to this machine
// and this user, stored as "dp1:" + Base64(nonce | ciphertext | tag). A value protected
// elsewhere (another machine, another user, a lost key file) or damaged cannot be opened.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

inline constexpr std::string_view 令牌保护前缀 = "dp1:";

using 令牌密钥 = std::array<uint8_t, 32>;

// HKDF-SHA256: the user's secret as input key material, the machine id as salt, the user id in
// the info. Any part may be empty; the result is only as strong as what was given.
令牌密钥 令牌_派生密钥(std::string_view 机器标识, std::string_view 用户标识,
                       std::string_view 用户密钥);

// The key of the running user on this machine; nothing when neither a machine id nor a user
// secret is available.
std::optional<令牌密钥> 令牌_本机密钥();

// Nothing only when the random source fails.
std::optional<std::string> 令牌_保护(std::string_view 明文, const 令牌密钥& 密钥);
// Nothing for a value that is not in the protected form, is damaged or was made with another key.
std::optional<std::string> 令牌_解除保护(std::string_view 存储值, const 令牌密钥& 密钥);

// With the running user's key. 令牌_保护 gives the empty text when it cannot protect, so a
// token is never stored in the clear.
std::string 令牌_保护(std::string_view 明文);
std::optional<std::string> 令牌_解除保护(std::string_view 存储值);

// Whether the value has the protected form (prefix "dp1:"); says nothing about opening it.
bool 令牌_已保护(std::string_view 存储值);

}  // namespace orv
