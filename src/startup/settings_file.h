// The settings file "vrnconfig.ini": one key at a time, straight to the file (see
// platform/profile_file.h for the format rules). The unified-login tokens "TokenA" and "TokenC"
// of section "nide8auth" are stored protected (startup/token_protection.h): written protected,
// a value found in the clear is still read unchanged and is protected at its next write.
#pragma once
#include <string>
#include <string_view>

namespace orv {

inline constexpr std::string_view 节_启动器 = "dedevodived";
inline constexpr std::string_view 节_统一登录 = "nide8auth";
inline constexpr std::string_view 真 = "真";
inline constexpr std::string_view 假 = "假";

std::string 读配置(const std::string& 配置文件, std::string_view 节, std::string_view 键);
void 写配置(const std::string& 配置文件, std::string_view 节, std::string_view 键,
            std::string_view 值);

}  // namespace orv
