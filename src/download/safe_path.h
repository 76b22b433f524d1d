// Paths built from network or descriptor text may only add relative segments below the folder
// they belong to: no absolute part, no empty, "." or ".." segment, no backslash.
#pragma once
#include <string_view>

namespace orv::download {

bool 安全相对路径(std::string_view relative);

// `path` is `folder` + "/" + a safe relative path (a trailing '/', naming a folder, allowed).
bool 在目录之下(std::string_view path, std::string_view folder);

}  // namespace orv::download
