// The settings file "vrnconfig.ini": one key at a time, straight to the file (see
// support/profile_file.h for the format rules). The unified-login tokens "TokenA" and "TokenC"
// of section "nide8auth" are stored protected (startup/token_protection.h): written protected,
// a value found in the clear is still read unchanged and is protected at its next write.
// Writes of all processes are serialised by the settings lock (support/profile_file.h).
#pragma once
#include <string>
#include <string_view>

#include "support/profile_file.h"

namespace orv {

inline constexpr std::string_view 节_启动器 = "dedevodived";
inline constexpr std::string_view 节_统一登录 = "nide8auth";
inline constexpr std::string_view 真 = "真";
inline constexpr std::string_view 假 = "假";

std::string 读配置(const std::string& 配置文件, std::string_view 节, std::string_view 键);
// Empty text when the value was written, else why not (support::ProfileSession::failure); the
// file is then as it was.
std::string 写配置(const std::string& 配置文件, std::string_view 节, std::string_view 键,
                   std::string_view 值);

// Reads and writes under one hold of the settings lock, for a step that decides on what the
// file holds now. While it lives, the same thread must not call 写配置 on the file.
class 配置会话 {
  public:
    explicit 配置会话(const std::string& 配置文件);
    bool 已锁定() const { return session_.locked(); }
    std::string 读(std::string_view 节, std::string_view 键) const;
    // The value as the file holds it (a token in its protected form, or in the clear).
    std::string 读存储值(std::string_view 节, std::string_view 键) const;
    bool 写(std::string_view 节, std::string_view 键, std::string_view 值);

  private:
    support::ProfileSession session_;
};

// True when the settings file is a link to a file outside the run folder: it is read, but no
// setting is ever written to it.
bool 配置_只读链接(const std::string& 配置文件);

}  // namespace orv
