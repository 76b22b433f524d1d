/*
 * Moves a cursor forward over NBT bytes and converts strings between the stored form and UTF-8.
 * The multi-byte reads and scalar skips go through take, which checks the remaining length before
 * moving pos_; skip_array makes that check itself. skip_payload dispatches on the tag type and
 * recurses through skip_list and skip_compound, which pass it a depth one greater. A failed call
 * may leave the cursor partway through a value, so a caller should give up on the document then.
 */
#include "server/nbt_reader.h"

#include <algorithm>

#include "support/utf8_text.h"

namespace orv::server {

// Compares count with what is left instead of computing pos_ + count, which could wrap. pos_ stays
// at or below the size, so the subtraction cannot underflow. The returned view points into the
// caller's bytes, which must outlive it.
std::optional<std::string_view> nbt_reader::take(size_t count) {
    if (count > bytes_.size() - pos_) return std::nullopt;
    const std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
}

std::optional<nbt_tag> nbt_reader::read_tag() {
    const auto b = take(1);
    if (!b) return std::nullopt;
    const auto id = static_cast<uint8_t>((*b)[0]);
    if (id > static_cast<uint8_t>(nbt_tag::long_array)) return std::nullopt;
    return static_cast<nbt_tag>(id);
}

std::optional<int8_t> nbt_reader::read_byte() {
    const auto b = take(1);
    if (!b) return std::nullopt;
    return static_cast<int8_t>((*b)[0]);
}

std::optional<int32_t> nbt_reader::read_int() {
    const auto b = take(4);
    if (!b) return std::nullopt;
    uint32_t value = 0;
    // The cast to uint8_t stops a negative char from setting the upper bits. 00 00 01 02 gives
    // 258, and FF FF FF FE gives -2 after the final cast.
    for (const char c : *b) value = value << 8 | static_cast<uint8_t>(c);
    return static_cast<int32_t>(value);
}

std::optional<std::string_view> nbt_reader::read_string() {
    const auto length = take(2);
    if (!length) return std::nullopt;
    const size_t size = static_cast<size_t>(static_cast<uint8_t>((*length)[0]) << 8 |
                                            static_cast<uint8_t>((*length)[1]));
    return take(size);
}

bool nbt_reader::skip_array(size_t element_size) {
    const auto count = read_int();
    if (!count || *count < 0) return false;
    const size_t left = bytes_.size() - pos_;
    // Dividing avoids an overflow in count * element_size. With 10 bytes left, a long array of 2
    // is refused because 10 / 8 is 1.
    if (static_cast<size_t>(*count) > left / element_size) return false;
    pos_ += static_cast<size_t>(*count) * element_size;
    return true;
}

bool nbt_reader::skip_list(int depth) {
    const auto element = read_tag();
    const auto count = element ? read_int() : std::nullopt;
    if (!count || *count < 0) return false;
    // End elements take up no bytes, so a count above 0 is refused here. Elements of other types
    // use at least one byte, so an inflated count fails once the bytes run out.
    if (*element == nbt_tag::end) return *count == 0;
    for (int32_t i = 0; i < *count; ++i) {
        if (!skip_payload(*element, depth + 1)) return false;
    }
    return true;
}

bool nbt_reader::skip_compound(int depth) {
    for (;;) {
        const auto type = read_tag();
        if (!type) return false;
        if (*type == nbt_tag::end) return true;
        if (!read_string() || !skip_payload(*type, depth + 1)) return false;
    }
}

bool nbt_reader::skip_payload(nbt_tag type, int depth) {
    // Depth 512 still passes and 513 fails, which bounds the mutual recursion with skip_list and
    // skip_compound.
    if (depth > nbt_max_depth) return false;
    switch (type) {
        case nbt_tag::end:
            return false;
        case nbt_tag::byte_:
            return take(1).has_value();
        case nbt_tag::short_:
            return take(2).has_value();
        case nbt_tag::int_:
        case nbt_tag::float_:
            return take(4).has_value();
        case nbt_tag::long_:
        case nbt_tag::double_:
            return take(8).has_value();
        case nbt_tag::byte_array:
            return skip_array(1);
        case nbt_tag::int_array:
            return skip_array(4);
        case nbt_tag::long_array:
            return skip_array(8);
        case nbt_tag::string:
            return read_string().has_value();
        case nbt_tag::list:
            return skip_list(depth);
        case nbt_tag::compound:
            return skip_compound(depth);
    }
    return false;
}

namespace {

// A three-byte sequence ED A0..AF xx (high) or ED B0..BF xx (low surrogate); its 10 bits.
std::optional<uint32_t> surrogate_bits(std::string_view s, size_t i, bool high) {
    // The subtraction needs i to be at most s.size(). The low-half lookup at i + 3 meets this
    // because a matched high half already proved three bytes.
    if (s.size() - i < 3 || static_cast<uint8_t>(s[i]) != 0xED) return std::nullopt;
    const auto b1 = static_cast<uint8_t>(s[i + 1]);
    const auto b2 = static_cast<uint8_t>(s[i + 2]);
    if ((b1 & 0xF0) != (high ? 0xA0 : 0xB0) || (b2 & 0xC0) != 0x80) return std::nullopt;
    return static_cast<uint32_t>((b1 & 0x0F) << 6 | (b2 & 0x3F));
}

void append_utf8(std::string& out, uint32_t cp) {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

void append_surrogate(std::string& out, uint32_t unit) {
    out += static_cast<char>(0xE0 | unit >> 12);
    out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
}

}  // namespace

std::string nbt_string_to_utf8(std::string_view stored) {
    std::string out;
    for (size_t i = 0; i < stored.size();) {
        // C0 80 is not valid UTF-8, so it has to be caught before the general branch.
        if (stored.substr(i, 2) == "\xC0\x80") {
            out += '\0';
            i += 2;
            continue;
        }
        const auto high = surrogate_bits(stored, i, true);
        const auto low = high ? surrogate_bits(stored, i + 3, false) : std::nullopt;
        if (low) {
            // ED A0 BD ED B8 80 yields the bits 0x3D and 0x200, so the code point is 0x10000 +
            // 0xF600 = 0x1F600, written as F0 9F 98 80.
            append_utf8(out, 0x10000 + (*high << 10 | *low));
            i += 6;
            continue;
        }
        const size_t n = support::utf8_sequence_length(stored, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Advancing by one byte gives each undecodable byte its own replacement character and
            // lets decoding resume at the next byte.
            ++i;
        } else {
            out.append(stored, i, n);
            i += n;
        }
    }
    return out;
}

std::string utf8_to_nbt_string(std::string_view text) {
    const std::string valid = support::repair_utf8(text);
    std::string out;
    for (size_t i = 0; i < valid.size();) {
        const size_t n = support::utf8_sequence_length(valid, i);
        if (valid[i] == '\0') {
            out += "\xC0\x80";
        } else if (n == 4) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper ten bits 0x3D give
            // D83D and lower ten bits 0x200 give DE00.
            const uint32_t cp = (static_cast<uint32_t>(valid[i] & 0x07) << 18 |
                                 static_cast<uint32_t>(valid[i + 1] & 0x3F) << 12 |
                                 static_cast<uint32_t>(valid[i + 2] & 0x3F) << 6 |
                                 static_cast<uint32_t>(valid[i + 3] & 0x3F)) -
                                0x10000;
            append_surrogate(out, 0xD800 | cp >> 10);
            append_surrogate(out, 0xDC00 | (cp & 0x3FF));
        } else {
            out.append(valid, i, n);
        }
        // Moves at least one byte, so a length of 0 could not stall the loop.
        i += std::max<size_t>(n, 1);
    }
    return out;
}

}  // namespace orv::server
