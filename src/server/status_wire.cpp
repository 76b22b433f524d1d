/*
 * Encodes the handshake and checks the reply of a status exchange. The reply check keeps no state:
 * it parses from the first byte on each call, so it can be run again as more bytes arrive, and the
 * text it returns points into the caller's buffer.
 */
#include "server/status_wire.h"

namespace orv::server {

std::string 写变长整数(uint32_t 数值) {
    std::string out;
    // 300 gives AC 02: the low seven bits 44 with the top bit set, then 300 >> 7 = 2.
    while (数值 & ~0x7Fu) {
        out += static_cast<char>((数值 & 0x7F) | 0x80);
        数值 >>= 7;
    }
    out += static_cast<char>(数值);
    return out;
}

std::optional<uint32_t> 读变长整数(std::string_view 字节, size_t& pos) {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (pos >= 字节.size()) return std::nullopt;
        const auto b = static_cast<uint8_t>(字节[pos++]);
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return value;
    }
    return std::nullopt;
}

std::string 握手包(std::string_view 点分地址, uint16_t 端口) {
    std::string body = 写变长整数(0) + 写变长整数(1);
    body += 写变长整数(static_cast<uint32_t>(点分地址.size()));
    body += 点分地址;
    // High byte first: port 25565 (0x63DD) goes out as 63 DD.
    body += static_cast<char>(端口 >> 8);
    body += static_cast<char>(端口 & 0xFF);
    body += 写变长整数(1);
    return 写变长整数(static_cast<uint32_t>(body.size())) + body;
}

回复检查结果 检查状态回复(std::string_view 已收到) {
    size_t pos = 0;
    const auto length = 读变长整数(已收到, pos);
    if (!length) {
        // Five bytes without an end are no VarInt; fewer may still grow into one.
        return {已收到.size() >= 5 ? 回复状态::无效 : 回复状态::不完整, {}};
    }
    if (*length == 0 || *length > 最大回复字节) return {回复状态::无效, {}};
    // The length does not count its own bytes, so only what follows pos is compared.
    if (已收到.size() - pos < *length) return {回复状态::不完整, {}};
    const std::string_view packet = 已收到.substr(pos, *length);
    size_t inner = 0;
    const auto id = 读变长整数(packet, inner);
    const auto text_length = id ? 读变长整数(packet, inner) : std::nullopt;
    if (!id || *id != 0 || !text_length || *text_length > packet.size() - inner) {
        return {回复状态::无效, {}};
    }
    return {回复状态::完整, packet.substr(inner, *text_length)};
}

}  // namespace orv::server
