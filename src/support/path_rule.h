// Paths built from network or descriptor text may only add relative segments below the folder
// they belong to: no absolute part, no empty, "." or ".." segment. A backslash is refused too:
// it is a separator where descriptors are written, so "..\x" is no plain name. So is any
// control character (C0, DEL, C1): a name with a line break would list as two versions.
#pragma once
#include <string_view>

namespace orv {

// A relative path ('/' separated) that stays below its folder.
bool 安全相对路径(std::string_view relative);

// A name that is exactly one safe path segment (a version name, an index id).
bool 安全名称(std::string_view name);

// `path` is `folder` + "/" + a safe relative path (a trailing '/', naming a folder, allowed).
bool 在目录之下(std::string_view path, std::string_view folder);

}  // namespace orv
