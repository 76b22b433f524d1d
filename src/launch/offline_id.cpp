/*
 * Hashes the prefixed player name and stamps the UUID bits onto the digest; nothing else enters,
 * so equal names give equal ids.
 */
#include "launch/offline_id.h"

#include <nettle/md5.h>

#include <array>
#include <cstdint>

#include "platform/files.h"

namespace orv::launch {

std::string 离线档案标识(std::string_view 玩家名) {
    std::string name = "OfflinePlayer:" + std::string(玩家名);
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, name.size(), reinterpret_cast<const uint8_t*>(name.data()));
    std::array<uint8_t, MD5_DIGEST_SIZE> id{};
    md5_digest(&ctx, id.size(), id.data());
    // Replaces the high four bits only: 0xa7 becomes 0x37.
    id[6] = static_cast<uint8_t>((id[6] & 0x0f) | 0x30);  // version 3
    id[8] = static_cast<uint8_t>((id[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return platform::lower_hex(id.data(), id.size());
}

}  // namespace orv::launch
