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

// The system's registered Java. Nothing found: items 1 and 2 empty, item 3 "x86".
Java信息 JAVA_查找();

// The same over given Java homes (the first whose release file names a version wins).
Java信息 JAVA_查找于(const std::vector<std::string>& homes, bool 系统64位);

// JAVA_VERSION of a release file's text (empty when none), e.g. "1.8.0_251" or "17.0.2".
std::string JAVA_取发行版本(std::string_view release_text);

// "1.8" for 1.x versions, otherwise the feature number ("17"); empty for an empty version.
std::string JAVA_版本项(std::string_view version);

// True for 1.8 (or a later 1.x) with update 101 or later, and for every version numbered 9 or
// later; false for anything else, an unreadable text included.
bool JAVA_版本合格(std::string_view release_text);

// The check on the installation whose "bin" folder (item 2, ending in '/') is given.
bool JAVA_检查版本(const std::string& bin_folder);

// A Java path setting written for Windows names "java.exe" or "javaw.exe" (any case, with or
// without a folder): it means this system's Java program in the same folder. Any other path
// is returned unchanged.
std::string JAVA_本机程序(const std::string& JAVA路径);

// The feature number of a version text: 8 for "1.8.0_251", 17 for "17.0.2"; 0 when unreadable.
int JAVA_主版本(std::string_view version);

// One installed Java: its home folder, the program that runs games and its version.
struct Java安装 {
    std::string 目录;
    std::string 程序;  // 目录 + "/bin/java"
    std::string 版本;  // JAVA_VERSION of its release file
    int 主版本 = 0;
    bool operator==(const Java安装&) const = default;
};

// The player's extra Java folders as the setting "java目录" holds them: separated by ';',
// blanks around each trimmed, empty entries left out.
std::vector<std::string> JAVA_用户目录(std::string_view 设置值);

// The setting "java目录" with 目录 added at its end, unless it is there already (trailing '/'
// aside); the entries are written back trimmed and without empty ones.
std::string JAVA_加入用户目录(std::string_view 设置值, std::string_view 目录);

// Every Java on this system: the player's folders first, then JAVA_HOME, the registered Java
// and /usr/lib/jvm. Homes whose release file names no version are left out. This is the list
// the settings window shows.
std::vector<Java安装> JAVA_列出(const std::vector<std::string>& 用户目录);

// The same over given homes, in their order.
std::vector<Java安装> JAVA_列出于(const std::vector<std::string>& homes);

// The major version of the installation a Java program belongs to (a bare name is looked up on
// PATH); 0 when it cannot be told.
int JAVA_程序主版本(const std::string& 程序);

// The Java installer address for 1 (64-bit) or 0 (32-bit); empty for any other value.
std::string JAVA_取安装包地址(int 是64位, const support::Endpoints& 端点);

}  // namespace orv
