// The game's server-list status exchange, byte level: VarInts, packets, the handshake and the
// status document the demo server answers with.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::demo {

std::string encode_varint(uint32_t value);

// Reads a VarInt at pos (advanced past it). Nothing when the bytes end first or it runs
// longer than five bytes.
std::optional<uint32_t> decode_varint(std::string_view bytes, size_t& pos);

// VarInt length, VarInt packet id, payload.
std::string make_packet(uint32_t id, std::string_view payload);

struct Handshake {
    uint32_t protocol = 0;
    std::string address;
    uint16_t port = 0;
    uint32_t next_state = 0;  // 1 = status
};
// body: a packet after its length, starting with the packet id 0.
std::optional<Handshake> parse_handshake(std::string_view body);

struct StatusFacts {
    std::string version_name;
    int protocol = 47;
    int max_players = 20;
    int online_players = 2;
    std::string sample_player;
};
// The status JSON: version, players, a description with format codes and extra pieces, a PNG
// favicon and a mod list.
std::string status_document(const StatusFacts& facts);

}  // namespace orv::demo
