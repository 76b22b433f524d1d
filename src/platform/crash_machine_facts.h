// What the error report tells about the machine: raw facts read from the system, worded by
// startup/error_report.
#pragma once
#include <cstdint>
#include <string>

namespace orv::platform {

struct 机器信息 {
    std::string os_release;  // the text of /etc/os-release (/usr/lib/os-release); empty when none
    std::string 内核;        // kernel name and release, "Linux 6.1.0-18-amd64"
    std::string 架构;        // machine name, "x86_64"
    std::string 区域;        // the locale in force: LC_ALL, else LC_MESSAGES, else LANG
    std::string 时区;        // TZ, else /etc/timezone, else the zone /etc/localtime links to
    std::string 用户名;
    std::string 处理器;     // CPU model name
    unsigned 处理器数 = 0;  // online processors
    uint64_t 内存MB = 0;
    uint64_t 可用内存MB = 0;
    std::string 桌面;    // XDG_CURRENT_DESKTOP and XDG_SESSION_TYPE
    std::string 主目录;  // the user's home folder
};

机器信息 机器信息_读取();

}  // namespace orv::platform
