// INI ("private profile") files with the Windows profile-function semantics: GBK on disk, CRLF
// lines, section and key names compared case-insensitively, leading blanks ignored, values
// read up to 10240 bytes, a missing file/section/key reads as empty. Every call reads or
// writes the file itself; writes are atomic (temp file + rename) and serialised within the
// process, so concurrent writers lose nothing. Names and values in memory are UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace orv::platform {

inline constexpr size_t kProfileValueLimit = 10240;

std::string profile_read(const std::string& file, std::string_view section, std::string_view key);

// Creates the file and the section when needed; the empty value leaves "key=". A line break
// inside the value is written as a blank, so a value can never add lines of its own.
bool profile_write(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value);

// The same operations on a file's content, for callers that hold it already.
std::string profile_find(std::string_view content, std::string_view section, std::string_view key);
std::string profile_update(std::string_view content, std::string_view section,
                           std::string_view key, std::string_view value);

}  // namespace orv::platform
