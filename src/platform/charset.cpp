#include "platform/charset.h"

#include <iconv.h>

#include <cerrno>

namespace orv::platform {
namespace {

// Bytes of the UTF-8 character at p (1 for a byte that starts no valid character), so that a
// character the target cannot hold is replaced once, not once per byte.
size_t utf8_char_length(const unsigned char* p, size_t left) {
    size_t n = *p < 0xC2 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : *p < 0xF5 ? 4 : 1;
    if (n > left) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 1;
    return n;
}

// Bytes to skip past an input sequence iconv refused: one UTF-8 character, one UTF-16 code
// unit (a lone surrogate), or one byte of anything else.
size_t refused_length(const char* from, const unsigned char* p, size_t left) {
    if (std::string_view(from) == "UTF-8") return utf8_char_length(p, left);
    if (std::string_view(from) == "UTF-16LE") return left < 2 ? left : 2;
    return 1;
}

}  // namespace

std::string convert_charset(std::string_view in, const char* from, const char* to,
                            std::string_view replacement) {
    std::string out;
    if (in.empty()) return out;
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char buf[4096];
    while (src_left > 0) {
        char* dst = buf;
        size_t dst_left = sizeof buf;
        size_t r = ::iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buf, sizeof buf - dst_left);
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace the offending byte and go on after it.
        out.append(replacement);
        size_t skip = refused_length(from, reinterpret_cast<unsigned char*>(src), src_left);
        src += skip;
        src_left -= skip;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    size_t dst_left = sizeof buf;
    ::iconv(cd, nullptr, nullptr, &dst, &dst_left);
    out.append(buf, sizeof buf - dst_left);
    ::iconv_close(cd);
    return out;
}

}  // namespace orv::platform
