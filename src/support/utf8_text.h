// Well-formedness of UTF-8 text. Texts from files and the network are UTF-8 by convention only;
// the JSON parser and the regular-expression engine need it guaranteed.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orv::support {

// Length of the well-formed UTF-8 sequence starting at byte i, 0 when none starts there.
size_t utf8_sequence_length(std::string_view text, size_t i);

bool is_valid_utf8(std::string_view text);

// A copy in which every byte that starts no well-formed sequence becomes U+FFFD.
std::string repair_utf8(std::string_view text);

// Length in UTF-16 code units, as a script engine counts a string.
size_t utf16_length(std::string_view text);

}  // namespace orv::support
