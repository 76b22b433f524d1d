/*
 * Checks, repairs and measures UTF-8 text. utf8_sequence_length decides what is well formed;
 * is_valid_utf8 and repair_utf8 walk the text by the lengths it returns. utf16_length only counts
 * and doesn't check, so its result is meaningful for well-formed text alone.
 */
#include "support/utf8_text.h"

namespace orv::support {

namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Allowed range of the second byte for a lead byte (RFC 3629 table); excludes overlong forms,
// surrogates and code points above U+10FFFF.
bool second_byte_ok(unsigned char lead, unsigned char c) {
    if (lead == 0xE0) return c >= 0xA0 && c <= 0xBF;
    // ED A0 80 would decode to the surrogate U+D800, hence the lower ceiling after ED.
    if (lead == 0xED) return c >= 0x80 && c <= 0x9F;
    if (lead == 0xF0) return c >= 0x90 && c <= 0xBF;
    if (lead == 0xF4) return c >= 0x80 && c <= 0x8F;
    return continuation(c);
}

// 0 marks a byte that can't lead: a continuation byte, C0 and C1 (overlong forms only), and F5
// upwards.
size_t expected_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

// i must be below text.size(), as the lead byte is read unchecked.
size_t utf8_sequence_length(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t n = expected_length(lead);
    if (n <= 1) return n;
    // A sequence cut off by the end of the text is refused before its later bytes are read.
    if (i + n > text.size()) return 0;
    if (!second_byte_ok(lead, static_cast<unsigned char>(text[i + 1]))) return 0;
    for (size_t k = 2; k < n; ++k)
        if (!continuation(static_cast<unsigned char>(text[i + k]))) return 0;
    return n;
}

bool is_valid_utf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {  // the common case, kept cheap
            ++i;
            continue;
        }
        const size_t n = utf8_sequence_length(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repair_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8_sequence_length(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so the next is judged afresh: E2 82 41 becomes two U+FFFD
            // and then "A".
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

size_t utf16_length(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if (!continuation(c)) ++units;  // one unit per character...
        // F0 9F 98 80 counts 2: its lead byte adds one on each line, its continuation bytes none.
        if (c >= 0xF0) ++units;         // ...two above the basic plane
    }
    return units;
}

}  // namespace orv::support
