// Byte conversion between character sets through the C library (iconv). The code-page rules on
// top of it (which texts are GBK, what replaces a character) live in support/text_encoding.
#pragma once
#include <string>
#include <string_view>

namespace orv::platform {

// Converts `in` from one character set to another ("GBK", "UTF-8", "UTF-16LE"); an input
// sequence that is invalid or has no form in the target is skipped (one UTF-8 character, one
// UTF-16 code unit or one byte of anything else) and `replacement` written in its place.
// Empty when the pair of sets is unknown.
std::string convert_charset(std::string_view in, const char* from, const char* to,
                            std::string_view replacement);

}  // namespace orv::platform
