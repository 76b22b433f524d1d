/*
 * Wraps nettle's Base64 and SHA-256 functions for std::string, sizing each output buffer before
 * the call and keeping no state between calls.
 */
#include "startup/base64.h"

#include <nettle/base64.h>
#include <nettle/sha2.h>

#include <cstdint>

#include "platform/files.h"

namespace orv {
namespace {

const uint8_t* bytes(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

}  // namespace

std::string base64_encode(std::string_view data) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(out.data(), data.size(), bytes(data));
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // An upper bound that ignores padding: "TQ==" reserves three bytes but decodes to one, so the
    // string is cut to the real length afterwards.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = out.size();
    // The update rejects characters outside the alphabet, the final step a text that stops
    // mid-group or lacks padding.
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&ctx))
        return std::nullopt;
    out.resize(length);
    return out;
}

std::string sha256_hex(std::string_view data) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, data.size(), bytes(data));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    return platform::lower_hex(digest, sizeof digest);
}

}  // namespace orv
