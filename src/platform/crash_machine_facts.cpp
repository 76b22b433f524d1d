/*
 * Gathers facts about the machine from environment variables, /proc, /etc and a few system calls
 * into one plain structure. Each source is read on its own, and one that is missing leaves its
 * field empty or zero instead of stopping the rest. Several fields have an order of preference,
 * where the first source that is not empty wins. It allocates strings freely, unlike code meant
 * for a signal handler.
 */
#include "platform/crash_machine_facts.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/files.h"
#include "platform/system_info.h"

namespace orv::platform {

namespace {

// A variable that is not set and one set to nothing look the same to the callers.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// The value after "key:" on the first line of a /proc file that starts with `key`.
std::string proc_value(const std::string& text, std::string_view key) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        // Compares only the start of the line, so the tab in "model name\t: ..." does not matter.
        // A matching line without a colon is passed over.
        if (line.starts_with(key)) {
            size_t colon = line.find(':');
            if (colon != std::string_view::npos) return trimmed(line.substr(colon + 1));
        }
        at = end + 1;
    }
    return {};
}

std::string time_zone() {
    if (std::string tz = env("TZ"); !tz.empty()) return tz;
    if (auto text = read_file("/etc/timezone")) {
        if (std::string tz = trimmed(*text); !tz.empty()) return tz;
    }
    char buf[PATH_MAX];
    // The result has no NUL, so the text is built from the returned length.
    ssize_t n = ::readlink("/etc/localtime", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string_view target(buf, static_cast<size_t>(n));
    size_t at = target.find("zoneinfo/");
    // "/usr/share/zoneinfo/Europe/Berlin" gives "Europe/Berlin"; 9 is the length of "zoneinfo/". A
    // target without that part is reported whole.
    return std::string(at == std::string_view::npos ? target : target.substr(at + 9));
}

std::string user_name(std::string& home) {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    // A user without an entry gives 0 and a null `found`, so both are tested. The fields point
    // into `buf` and are copied into strings before it goes away.
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr) {
        home = pw.pw_dir != nullptr ? pw.pw_dir : "";
        return pw.pw_name != nullptr ? pw.pw_name : "";
    }
    return env("USER");
}

}  // namespace

机器信息 机器信息_读取() {
    机器信息 m;
    auto os = read_file("/etc/os-release");
    if (!os) os = read_file("/usr/lib/os-release");
    m.os_release = os.value_or("");
    struct utsname u {};
    if (::uname(&u) == 0) {
        m.内核 = std::string(u.sysname) + " " + u.release;
        m.架构 = u.machine;
    }
    m.区域 = env("LC_ALL");
    if (m.区域.empty()) m.区域 = env("LC_MESSAGES");
    if (m.区域.empty()) m.区域 = env("LANG");
    m.时区 = time_zone();
    m.用户名 = user_name(m.主目录);
    // HOME wins over the user database. This has to follow the user_name call, which writes the
    // same field.
    if (std::string home = env("HOME"); !home.empty()) m.主目录 = home;
    m.处理器 = proc_value(read_file("/proc/cpuinfo").value_or(""), "model name");
    long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    m.处理器数 = online > 0 ? static_cast<unsigned>(online) : 0;
    m.内存MB = 系统_物理内存MB();
    std::string available = proc_value(read_file("/proc/meminfo").value_or(""), "MemAvailable");
    // strtoull stops at the space, so "123456 kB" gives 123456 / 1024 = 120. An empty text gives
    // 0.
    m.可用内存MB = std::strtoull(available.c_str(), nullptr, 10) / 1024;  // "123456 kB"
    // Trimming drops the joining space when either variable is empty.
    m.桌面 = trimmed(env("XDG_CURRENT_DESKTOP") + " " + env("XDG_SESSION_TYPE"));
    return m;
}

}  // namespace orv::platform
