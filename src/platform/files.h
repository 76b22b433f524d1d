// Whole-file access and folders. Every file is read and written whole; no handle stays open.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

// Folder of the running executable (from /proc/self/exe), without a trailing '/'.
std::string executable_folder();

// The whole content, or nothing when the file cannot be read.
std::optional<std::string> read_file(const std::string& path);

// Replaces the file atomically: the data goes to a temporary file in the same folder, is
// flushed, and is renamed over the target. A crash mid-write leaves the old file whole.
bool write_file_atomic(const std::string& path, std::string_view bytes);

// The same for files that hold secrets (an access token inside a script): the data is
// owner-only from the first byte, and the file ends with the given permission bits
// (e.g. 0700 for a script, 0600 for data; group and other bits are never set).
bool write_private_file(const std::string& path, std::string_view bytes, unsigned mode);

// Creates the folder and every missing parent. True when the folder exists afterwards.
bool make_folders(const std::string& path);

bool file_exists(const std::string& path);    // a regular file (links followed)
bool folder_exists(const std::string& path);  // a folder (links followed)
bool remove_file(const std::string& path);    // true when nothing is left at the path

// "a" + "/" + "b", without doubling the separator.
std::string join_path(std::string_view a, std::string_view b);

// The folder part of a path ("a/b/c" -> "a/b"; "c" -> ".").
std::string parent_folder(std::string_view path);

}  // namespace orv::platform
