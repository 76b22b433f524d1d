// Base64 (the standard alphabet, with padding) and SHA-256 digests, over nettle.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orv {

std::string base64_encode(std::string_view data);
// Nothing when the text is not valid Base64.
std::optional<std::string> base64_decode(std::string_view text);

// The SHA-256 of `data` as 64 lower-case hex digits.
std::string sha256_hex(std::string_view data);

}  // namespace orv
