// Files that hold secrets (an access token inside a script): created with owner-only
// permissions from the first byte, so no other user can read them even for a moment.
#pragma once
#include <string>
#include <string_view>

namespace orv::platform {

// Replaces the file atomically like write_file_atomic, with the given permission bits
// (e.g. 0700 for a script, 0600 for data). False when anything failed; the old file then
// stays as it was.
bool write_private_file(const std::string& path, std::string_view bytes, unsigned mode);

}  // namespace orv::platform
