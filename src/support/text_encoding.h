// Code pages. Every text in memory is UTF-8; GBK (code page 936) is what the settings file,
// the saved password and exported logs hold. Conversions never fail: a byte sequence that is
// not valid in the source encoding becomes U+FFFD (to UTF-8) or '?' (to GBK).
#pragma once
#include <string>
#include <string_view>

namespace orv::support {

std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);

// Length of the text in GBK bytes (for byte-length checks and GBK offsets).
size_t gbk_length(std::string_view utf8);

// Between code pages 0/65001 (UTF-8), 936 (GBK) and 1200 (UTF-16LE).
std::string convert_code_page(std::string_view in, int from_code_page, int to_code_page);

}  // namespace orv::support

namespace orv {

// Code-page numbers as the routines below take them. 0 is the program's own text encoding,
// which here is UTF-8.
inline constexpr int 代码页_本机 = 0;
inline constexpr int 代码页_GBK = 936;
inline constexpr int 代码页_UTF8 = 65001;

// Text in the given code page -> UTF-16LE bytes, terminating zero included.
std::string 编码_到宽字符(std::string_view 文本, int 代码页 = 代码页_UTF8);
// UTF-16LE bytes -> text in the given code page, up to the first zero character.
std::string 编码_从宽字符(std::string_view 宽字符, int 代码页 = 代码页_本机);
std::string 编码_GBK到UTF8(std::string_view 文本);
std::string 编码_UTF8到GBK(std::string_view 文本);

}  // namespace orv
