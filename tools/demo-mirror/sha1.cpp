/*
 * Hashes the bytes in one pass with Nettle and spells each digest byte high nibble first, so 0x0A
 * becomes "0a" and the length stays at 40.
 */
#include "sha1.h"

#include <nettle/sha1.h>

namespace orv::demo {

std::string sha1_hex(std::string_view bytes) {
    sha1_ctx context;
    sha1_init(&context);
    sha1_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&context, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : digest) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

}  // namespace orv::demo
