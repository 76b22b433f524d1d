// The Java installation the game runs on: found among the system's registered Java, its
// version read from the home's "release" file, and the check a unified-login launch makes.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/endpoints.h"

namespace orv {

using Java信息 = std::array<std::string, 3>;  // version, "bin" folder ending in '/', "x64"/"x86"

// Fills 信息 from the system's registered Java. Nothing found: items 1 and 2 empty, item 3
// "x86".
void JAVA_查找(Java信息& 信息);

// The same over given Java homes (the first whose release file names a version wins).
void JAVA_查找于(const std::vector<std::string>& homes, bool 系统64位, Java信息& 信息);

// JAVA_VERSION of a release file's text (empty when none), e.g. "1.8.0_251" or "17.0.2".
std::string JAVA_取发行版本(std::string_view release_text);

// "1.8" for 1.x versions, otherwise the feature number ("17"); empty for an empty version.
std::string JAVA_版本项(std::string_view version);

// True for 1.8 (or a later 1.x) with update 101 or later, and for every version numbered 9 or
// later; false for anything else, an unreadable text included.
bool JAVA_版本合格(std::string_view release_text);

// The check on the installation whose "bin" folder (item 2, ending in '/') is given.
bool JAVA_检查版本(const std::string& bin_folder);
bool JAVA_检查版本();  // on the shared state's JAVA信息

// A Java path setting written for Windows names "java.exe" or "javaw.exe" (any case, with or
// without a folder): it means this system's Java program in the same folder. Any other path
// is returned unchanged.
std::string JAVA_本机程序(const std::string& JAVA路径);

// The Java installer address for 1 (64-bit) or 0 (32-bit); empty for any other value.
std::string JAVA_取安装包地址(int 是64位, const support::Endpoints& 端点);

}  // namespace orv
