// Text typed by the user or sent by a server, placed into an address as one path segment.
#pragma once
#include <string>
#include <string_view>

namespace orv {

// Percent-encodes everything but letters, digits and "-._~" (and the dots of "." or ".."), so
// the text can only ever name one path segment.
std::string 网址_转义路径段(std::string_view text);

}  // namespace orv
