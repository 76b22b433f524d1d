// SHA-1 of a byte string as 40 lower-case hex digits (the form descriptors and indexes use).
#pragma once
#include <string>
#include <string_view>

namespace orv::demo {

std::string sha1_hex(std::string_view bytes);

}  // namespace orv::demo
