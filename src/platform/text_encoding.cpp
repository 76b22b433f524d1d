#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace orv::platform {
namespace {

const char* charset_of(int code_page) {
    return code_page == 936 ? "GBK" : code_page == 1200 ? "UTF-16LE" : "UTF-8";
}

// Bytes of the UTF-8 character at p (1 for a byte that starts no valid character), so that a
// character the target cannot hold is replaced once, not once per byte.
size_t utf8_char_length(const unsigned char* p, size_t left) {
    size_t n = *p < 0xC2 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : *p < 0xF5 ? 4 : 1;
    if (n > left) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 1;
    return n;
}

// The replacement for a sequence the conversion cannot carry, in the target's own encoding:
// UTF-16 output must stay in whole code units or everything after it is garbled.
std::string_view replacement_in(int code_page) {
    if (code_page == 936) return "?";
    if (code_page == 1200) return std::string_view("\xFD\xFF", 2);
    return "\xEF\xBF\xBD";
}

// Bytes to skip past an input sequence iconv refused: one UTF-8 character, one UTF-16 code
// unit (a lone surrogate), or one byte of anything else.
size_t refused_length(const char* from, const unsigned char* p, size_t left) {
    if (std::string_view(from) == "UTF-8") return utf8_char_length(p, left);
    if (std::string_view(from) == "UTF-16LE") return left < 2 ? left : 2;
    return 1;
}

// Converts with iconv; an invalid or unrepresentable input sequence is replaced and skipped.
std::string convert(std::string_view in, const char* from, const char* to,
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

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
    // Plain ASCII is the common case (descriptors, keys): no conversion needed.
    bool ascii = true;
    for (unsigned char c : gbk) ascii = ascii && c < 0x80;
    if (ascii) return std::string(gbk);
    return convert(gbk, "GBK", "UTF-8", "\xEF\xBF\xBD");
}

std::string utf8_to_gbk(std::string_view utf8) {
    bool ascii = true;
    for (unsigned char c : utf8) ascii = ascii && c < 0x80;
    if (ascii) return std::string(utf8);
    return convert(utf8, "UTF-8", "GBK", "?");
}

size_t gbk_length(std::string_view utf8) {
    return utf8_to_gbk(utf8).size();
}

std::string convert_code_page(std::string_view in, int from, int to) {
    return convert(in, charset_of(from), charset_of(to), replacement_in(to));
}

}  // namespace orv::platform

namespace orv {

std::string 编码_到宽字符(std::string_view 文本, int 代码页) {
    std::string wide = platform::convert_code_page(文本, 代码页, 1200);
    wide.append(2, '\0');
    return wide;
}

std::string 编码_从宽字符(std::string_view 宽字符, int 代码页) {
    size_t end = 0;
    while (end + 1 < 宽字符.size() && (宽字符[end] != '\0' || 宽字符[end + 1] != '\0')) end += 2;
    return platform::convert_code_page(宽字符.substr(0, end), 1200, 代码页);
}

std::string 编码_GBK到UTF8(std::string_view 文本) {
    return 编码_从宽字符(编码_到宽字符(文本, 代码页_GBK), 代码页_UTF8);
}

std::string 编码_UTF8到GBK(std::string_view 文本) {
    return 编码_从宽字符(编码_到宽字符(文本, 代码页_UTF8), 代码页_GBK);
}

}  // namespace orv
