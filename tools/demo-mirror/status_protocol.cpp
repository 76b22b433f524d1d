#include "status_protocol.h"

#include <nlohmann/json.hpp>

namespace orv::demo {
namespace {

// The demo server's icon: 64 x 64, the one size the game shows (a grass block in 8 x 8 tiles).
constexpr std::string_view kFavicon =
    "data:image/png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAIAAAAlC+aJAAAArUlEQVR42u3ZsQ3CMBCG0YxDCwUFQmICJAo6OgagTk2d"
    "ATJABmAAhmOBuyK6ILDypK/+7dfa3XHYxE1J76Qx6ZW00LkdAAAAAEAN8KODlzoXAGD1gP6yC5s7lO7MBKQ7AP8KeN4O"
    "YcP9FPY4b8P66z7s2/sAAAAAADVAKxfN9gEAAAAAaoBWLprtAwAAAADUAK1cNNsHAAAAAKgBvMwBAAAA+B/wMgcAAACw"
    "WsAHY6itAcpUyH8AAAAASUVORK5CYII=";

}  // namespace

std::string encode_varint(uint32_t value) {
    std::string out;
    // Seven bits go out at a time, lowest first, with the high bit marking that more follow. 300
    // becomes 0xAC 0x02, and 0 skips the loop and becomes a single zero byte.
    while (value & ~0x7Fu) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
    return out;
}

std::optional<uint32_t> decode_varint(std::string_view bytes, size_t& pos) {
    uint32_t value = 0;
    // Shifts run 0, 7, 14, 21, 28, which limits the read to five bytes. Of the fifth only the low
    // four bits fit into the result.
    for (int shift = 0; shift < 35; shift += 7) {
        if (pos >= bytes.size()) return std::nullopt;
        const auto b = static_cast<uint8_t>(bytes[pos++]);
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return value;
    }
    return std::nullopt;
}

std::string make_packet(uint32_t id, std::string_view payload) {
    std::string body = encode_varint(id);
    body += payload;
    // The length counts the id bytes as well: id 1 with 8 payload bytes gives a prefix of 9.
    return encode_varint(static_cast<uint32_t>(body.size())) + body;
}

std::optional<Handshake> parse_handshake(std::string_view body) {
    size_t pos = 0;
    auto id = decode_varint(body, pos);
    if (!id || *id != 0) return std::nullopt;
    Handshake h;
    auto protocol = decode_varint(body, pos);
    auto length = decode_varint(body, pos);
    // The decoder never moves pos past the end, so the subtraction cannot wrap, and comparing with
    // the remainder avoids overflow from a huge length.
    if (!protocol || !length || *length > body.size() - pos) return std::nullopt;
    h.protocol = *protocol;
    h.address = std::string(body.substr(pos, *length));
    pos += *length;
    if (body.size() - pos < 2) return std::nullopt;
    // High byte first: 0x63 0xDD is 25565. The inner casts keep bytes above 0x7F from turning
    // negative.
    h.port = static_cast<uint16_t>(static_cast<uint8_t>(body[pos]) << 8 |
                                   static_cast<uint8_t>(body[pos + 1]));
    pos += 2;
    auto next = decode_varint(body, pos);
    if (!next) return std::nullopt;
    h.next_state = *next;
    return h;
}

std::string status_document(const StatusFacts& f) {
    using Json = nlohmann::ordered_json;
    Json sample = Json::array();
    // Without a sample player the list stays an empty array instead of holding a nameless entry.
    if (!f.sample_player.empty()) {
        sample.push_back(
            {{"name", f.sample_player}, {"id", "00000000-0000-0000-0000-000000000000"}});
    }
    Json doc = {
        {"version", {{"name", f.version_name}, {"protocol", f.protocol}}},
        {"players", {{"max", f.max_players}, {"online", f.online_players}, {"sample", sample}}},
        {"description",
         {{"text", "§aOrv 演示服务器§r "},
          {"extra",
           Json::array({{{"color", "gold"}, {"text", "离线演示"}}, {{"text", " - 欢迎"}}})}}},
        {"favicon", kFavicon},
        {"modinfo",
         {{"type", "FML"},
          {"modList", Json::array({{{"modid", "orvdemo"}, {"version", "1.0.0"}}})}}}};
    return doc.dump();
}

}  // namespace orv::demo
