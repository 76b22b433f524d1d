/*
 * Turns the bytes of servers.dat into a vector of entries and back. Parsing unpacks gzip input
 * first, then walks the root compound with an nbt_reader and hands the "servers" list to 读列表,
 * which calls 读条目 for each compound. Any malformed part fails the whole parse, so no partial list
 * comes out. Tags that 读条目 does not decode travel as raw bytes in 其他标签, and 生成服务器列表 copies them
 * back unchanged.
 */
#include "server/servers_dat.h"

#include <zlib.h>

#include <cstdint>

#include "server/nbt_reader.h"

namespace orv::server {
namespace {

// A game-written list with icons stays far below this; a bomb of a gzip stream does not.
constexpr size_t 最大解压字节 = 64 * 1024 * 1024;

bool 是gzip(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0x1F &&
           static_cast<uint8_t>(bytes[1]) == 0x8B;
}

std::optional<std::string> 解压gzip(std::string_view bytes) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // wrapper.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    int status = Z_OK;
    char buffer[65536];
    // The size is tested between chunks, so the output can pass the limit by at most one 64 KiB
    // buffer before the loop stops; the check after the loop then rejects it.
    while (status == Z_OK && out.size() <= 最大解压字节) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // cut short
    }
    inflateEnd(&z);
    // Only Z_STREAM_END proves that the stream was complete and its checksum matched.
    if (status != Z_STREAM_END || out.size() > 最大解压字节) return std::nullopt;
    return out;
}

// One entry compound, its header already read; the known tags decoded, the rest kept whole.
std::optional<服务器项> 读条目(nbt_reader& r) {
    服务器项 entry;
    for (;;) {
        // Taken before the tag header, so that the slice kept below holds type, name and payload
        // as one complete tag.
        const size_t start = r.position();
        const auto type = r.read_tag();
        if (!type) return std::nullopt;
        if (*type == nbt_tag::end) return entry;
        const auto name = r.read_string();
        if (!name) return std::nullopt;
        if (*type == nbt_tag::string && (*name == "ip" || *name == "name")) {
            const auto value = r.read_string();
            if (!value) return std::nullopt;
            (*name == "ip" ? entry.服务器IP : entry.服务器名) = nbt_string_to_utf8(*value);
        } else if (*type == nbt_tag::byte_ && *name == "acceptTextures") {
            // Byte 0 becomes mode 2 and any other value mode 1. A missing byte also counts as 0
            // here, but the next read_tag then fails and the entry is rejected.
            entry.资源包模式 = r.read_byte().value_or(0) == 0 ? 2 : 1;
        } else if (!r.skip_payload(*type, 2)) {
            return std::nullopt;
        } else if (*name != "ip" && *name != "name" && *name != "acceptTextures") {
            // A known name of the wrong type is dropped: it would clash with what is written.
            entry.其他标签.append(r.bytes().substr(start, r.position() - start));
        }
    }
}

std::optional<std::vector<服务器项>> 读列表(nbt_reader& r) {
    const auto element = r.read_tag();
    const auto count = element ? r.read_int() : std::nullopt;
    if (!count || *count < 0) return std::nullopt;
    std::vector<服务器项> list;
    if (*element != nbt_tag::compound) {
        // A list of anything else holds no servers; the game reads it as empty too.
        if (*element == nbt_tag::end) return *count == 0 ? std::optional(list) : std::nullopt;
        for (int32_t i = 0; i < *count; ++i) {
            if (!r.skip_payload(*element, 2)) return std::nullopt;
        }
        return list;
    }
    // The count is not used to reserve memory; each entry has to supply at least its end byte, so
    // a huge count in a short file fails early.
    for (int32_t i = 0; i < *count; ++i) {
        auto entry = 读条目(r);
        if (!entry) return std::nullopt;
        list.push_back(std::move(*entry));
    }
    return list;
}

// Writes the length as two big-endian bytes without checking it, so the name must be at most 65535
// bytes. "servers" gets 00 07.
void 写标签头(std::string& out, nbt_tag type, std::string_view name) {
    out += static_cast<char>(type);
    out += static_cast<char>(name.size() >> 8);
    out += static_cast<char>(name.size() & 0xFF);
    out += name;
}

bool 写字符串标签(std::string& out, std::string_view name, std::string_view utf8) {
    const std::string stored = utf8_to_nbt_string(utf8);
    // Measured after conversion because the stored form can be longer: a NUL grows from one byte
    // to two, a four-byte character to six. Nothing has been appended yet when this fails.
    if (stored.size() > 0xFFFF) return false;
    写标签头(out, nbt_tag::string, name);
    out += static_cast<char>(stored.size() >> 8);
    out += static_cast<char>(stored.size() & 0xFF);
    out += stored;
    return true;
}

}  // namespace

std::optional<std::vector<服务器项>> 解析服务器列表(std::string_view 文件字节) {
    std::optional<std::string> unpacked;
    if (是gzip(文件字节)) {
        unpacked = 解压gzip(文件字节);
        if (!unpacked) return std::nullopt;
        // The reader works on a view of unpacked, which is therefore declared outside this block
        // to live until parsing ends.
        文件字节 = *unpacked;
    }
    nbt_reader r(文件字节);
    if (r.read_tag() != nbt_tag::compound || !r.read_string()) return std::nullopt;
    std::vector<服务器项> list;
    for (;;) {
        const auto type = r.read_tag();
        if (!type) return std::nullopt;
        if (*type == nbt_tag::end) return list;
        const auto name = r.read_string();
        if (!name) return std::nullopt;
        if (*type == nbt_tag::list && *name == "servers") {
            auto entries = 读列表(r);
            if (!entries) return std::nullopt;
            // If "servers" occurs twice, the later list replaces the earlier one.
            list = std::move(*entries);
        } else if (!r.skip_payload(*type, 1)) {
            return std::nullopt;
        }
    }
}

std::optional<std::string> 生成服务器列表(const std::vector<服务器项>& 列表) {
    // The format stores the count as a signed 32-bit number, and the reader refuses negative ones.
    if (列表.size() > 0x7FFFFFFF) return std::nullopt;
    std::string out;
    写标签头(out, nbt_tag::compound, "");
    写标签头(out, nbt_tag::list, "servers");
    out += static_cast<char>(nbt_tag::compound);
    const auto count = static_cast<uint32_t>(列表.size());
    // Most significant byte first: 258 entries give 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(count >> shift & 0xFF);
    for (const 服务器项& entry : 列表) {
        if (!写字符串标签(out, "ip", entry.服务器IP) ||
            !写字符串标签(out, "name", entry.服务器名)) {
            return std::nullopt;
        }
        if (entry.资源包模式 == 1 || entry.资源包模式 == 2) {
            写标签头(out, nbt_tag::byte_, "acceptTextures");
            out += entry.资源包模式 == 1 ? '\x01' : '\x00';
        }
        // Must hold whole named tags without a closing end tag, since the end byte that follows
        // closes the entry.
        out += entry.其他标签;
        out += static_cast<char>(nbt_tag::end);
    }
    out += static_cast<char>(nbt_tag::end);
    return out;
}

}  // namespace orv::server
