// The bytes of the game's status exchange: VarInts, the handshake, the status request and the
// framing of the reply, which arrives as one packet [length][id 0][text length][JSON text].
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::server {

// A reply packet longer than this is refused: no server needs more for its status.
inline constexpr size_t 最大回复字节 = 1024 * 1024;

// 7-bit groups, least significant first, the top bit set on every byte but the last.
std::string 写变长整数(uint32_t 数值);

// Reads a VarInt of at most five bytes at pos (advanced past it). Nothing when the bytes end
// first or it runs longer.
std::optional<uint32_t> 读变长整数(std::string_view 字节, size_t& pos);

// Handshake into the status state: protocol 1, the dotted address, the port, next state 1.
std::string 握手包(std::string_view 点分地址, uint16_t 端口);

// The status request: length 1, packet id 0.
inline constexpr std::string_view 状态请求{"\x01\x00", 2};

enum class 回复状态 { 不完整, 完整, 无效 };

struct 回复检查结果 {
    回复状态 状态 = 回复状态::不完整;
    std::string_view JSON文本;  // inside the bytes checked, when 完整
};

// Looks at what has arrived so far: whole (with the JSON text), more needed, or unusable
// (bad framing, another packet id, a text longer than its packet, a packet over the limit).
回复检查结果 检查状态回复(std::string_view 已收到);

}  // namespace orv::server
