#include "support/text_encoding.h"

#include "platform/charset.h"

namespace orv::support {
namespace {

const char* charset_of(int code_page) {
    return code_page == 936 ? "GBK" : code_page == 1200 ? "UTF-16LE" : "UTF-8";
}

// The replacement for a sequence the conversion cannot carry, in the target's own encoding:
// UTF-16 output must stay in whole code units or everything after it is garbled.
std::string_view replacement_in(int code_page) {
    if (code_page == 936) return "?";
    if (code_page == 1200) return std::string_view("\xFD\xFF", 2);
    return "\xEF\xBF\xBD";
}

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
    // Plain ASCII is the common case (descriptors, keys): no conversion needed.
    bool ascii = true;
    for (unsigned char c : gbk) ascii = ascii && c < 0x80;
    if (ascii) return std::string(gbk);
    return platform::convert_charset(gbk, "GBK", "UTF-8", "\xEF\xBF\xBD");
}

std::string utf8_to_gbk(std::string_view utf8) {
    bool ascii = true;
    for (unsigned char c : utf8) ascii = ascii && c < 0x80;
    if (ascii) return std::string(utf8);
    return platform::convert_charset(utf8, "UTF-8", "GBK", "?");
}

size_t gbk_length(std::string_view utf8) {
    return utf8_to_gbk(utf8).size();
}

std::string convert_code_page(std::string_view in, int from, int to) {
    return platform::convert_charset(in, charset_of(from), charset_of(to), replacement_in(to));
}

}  // namespace orv::support

namespace orv {

std::string 编码_到宽字符(std::string_view 文本, int 代码页) {
    std::string wide = support::convert_code_page(文本, 代码页, 1200);
    wide.append(2, '\0');
    return wide;
}

std::string 编码_从宽字符(std::string_view 宽字符, int 代码页) {
    size_t end = 0;
    while (end + 1 < 宽字符.size() && (宽字符[end] != '\0' || 宽字符[end + 1] != '\0')) end += 2;
    return support::convert_code_page(宽字符.substr(0, end), 1200, 代码页);
}

std::string 编码_GBK到UTF8(std::string_view 文本) {
    return 编码_从宽字符(编码_到宽字符(文本, 代码页_GBK), 代码页_UTF8);
}

std::string 编码_UTF8到GBK(std::string_view 文本) {
    return 编码_从宽字符(编码_到宽字符(文本, 代码页_UTF8), 代码页_GBK);
}

}  // namespace orv
