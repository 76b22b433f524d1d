// Permission bits and symbolic links, for trees unpacked from a manifest (a Java runtime).
#pragma once
#include <optional>
#include <string>

namespace orv::platform {

// Adds or removes the execute bits (owner, group, other where read is allowed) of a regular
// file. False when the file cannot be changed.
bool set_executable(const std::string& path, bool executable);
bool is_executable(const std::string& path);  // a regular file with the owner's execute bit

// Makes `at` a symbolic link holding `target` as given (never resolved here); a file or link
// already standing at `at` is replaced, a folder is not. False on failure.
bool make_link(const std::string& target, const std::string& at);

// The text of the link at `path`; nothing when no link stands there.
std::optional<std::string> read_link(const std::string& path);

}  // namespace orv::platform
