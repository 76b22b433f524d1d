// UTF-8 to GBK without iconv, for the crash handler (iconv may allocate): a table of every
// character GBK holds, built once beforehand.
#pragma once
#include <cstddef>
#include <string_view>

namespace orv::platform {

// Builds the table (a few milliseconds; later calls return at once). False when the system
// knows no GBK, in which case every non-ASCII character converts to '?'.
bool GBK表_建立();

// Converts into `out` (up to `capacity` bytes) and returns the bytes written. A character GBK
// does not hold, or a byte that starts no valid UTF-8 character, becomes '?'. Async-signal-safe.
size_t GBK表_转换(std::string_view utf8, char* out, size_t capacity) noexcept;

}  // namespace orv::platform
