// Paths built from descriptor or network text may only add relative segments below the folder
// they belong to: a path that is absolute or holds an empty, "." or ".." segment is refused.
#pragma once
#include <string_view>

namespace orv::launch {

// A relative path ('/' separated) that stays below its folder.
bool 相对路径安全(std::string_view relative);

// A version name that names exactly one folder below ".minecraft/versions".
bool 版本名安全(std::string_view name);

}  // namespace orv::launch
