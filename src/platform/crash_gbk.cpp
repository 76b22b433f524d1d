/*
 * Converts UTF-8 to GBK by table lookup, so that the conversion itself needs neither iconv nor
 * memory. The table is filled beforehand by running each two-byte GBK code through iconv and
 * storing it under the character it yields. A flag published after the last entry tells the
 * converter that the table can be used; until then non-ASCII characters become '?'.
 */
#include "platform/crash_gbk.h"

#include <iconv.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace orv::platform {

namespace {

// GBK bytes (lead << 8 | trail) of each character of the Basic Multilingual Plane; 0: none.
uint16_t g_table[0x10000];
// Stored with release after the table is full and loaded with acquire, so a thread that sees true
// also sees every entry.
std::atomic<bool> g_ready{false};

// One character of `s` at `i`: its code point and length; -1 for an invalid sequence.
int32_t decode(std::string_view s, size_t i, size_t& length) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = b(0);
    size_t n = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    // An invalid sequence counts as one byte long, so the caller tries again at the very next
    // byte.
    length = 1;
    if (n == 0 || i + n > s.size()) return -1;
    // Keeps the payload bits of the lead byte: for three bytes the mask is 0x7F >> 3 = 0x0F.
    int32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return -1;
        cp = cp << 6 | (b(k) & 0x3F);
    }
    length = n;
    return cp;
}

}  // namespace

bool GBK表_建立() {
    static std::once_flag once;
    // Runs once even when iconv_open fails, so a failure is not tried again and later calls return
    // false too.
    std::call_once(once, [] {
        iconv_t cd = ::iconv_open("UTF-16LE", "GBK");
        if (cd == reinterpret_cast<iconv_t>(-1)) return;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                unsigned char unit[4];
                char* src = in;
                char* dst = reinterpret_cast<char*>(unit);
                size_t src_left = 2, dst_left = sizeof unit;
                size_t r = ::iconv(cd, &src, &src_left, &dst, &dst_left);
                if (r == static_cast<size_t>(-1)) {
                    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
                    continue;
                }
                // Only codes that yield exactly one UTF-16 unit fit a table indexed by 16 bits.
                if (sizeof unit - dst_left != 2) continue;
                uint16_t cp = static_cast<uint16_t>(unit[0] | unit[1] << 8);
                // When two codes yield the same character, the lower one stays, because codes are
                // tried in ascending order. U+4E2D, for example, arrives as bytes 2D 4E and is
                // stored as 0xD6D0.
                if (cp >= 0x80 && g_table[cp] == 0)
                    g_table[cp] = static_cast<uint16_t>(lead << 8 | trail);
            }
        }
        ::iconv_close(cd);
        g_ready.store(true, std::memory_order_release);
    });
    return g_ready.load(std::memory_order_acquire);
}

size_t GBK表_转换(std::string_view utf8, char* out, size_t capacity) noexcept {
    bool ready = g_ready.load(std::memory_order_acquire);
    size_t used = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 1;
        int32_t cp = decode(utf8, i, length);
        i += length;
        uint16_t gbk = cp >= 0x80 && cp < 0x10000 && ready ? g_table[cp] : 0;
        if (cp >= 0 && cp < 0x80) {
            if (used + 1 > capacity) break;
            out[used++] = static_cast<char>(cp);
        } else if (gbk != 0) {
            // Stops rather than write half a character, so the output may end one byte short of
            // the capacity.
            if (used + 2 > capacity) break;
            out[used++] = static_cast<char>(gbk >> 8);
            out[used++] = static_cast<char>(gbk & 0xFF);
        } else {
            if (used + 1 > capacity) break;
            out[used++] = '?';
        }
    }
    return used;
}

}  // namespace orv::platform
