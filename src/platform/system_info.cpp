/*
 * Answers each question with fresh system calls or environment reads and keeps no state between
 * calls. Failure shows as an empty text or 0, except in the 64-bit test, which falls back on this
 * process's pointer size. The program search walks PATH from left to right and stops at the first
 * match.
 */
#include "platform/system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/files.h"

namespace orv::platform {

bool 系统_是否64位() {
    struct utsname u {};
    if (::uname(&u) != 0) return sizeof(void*) == 8;
    std::string_view machine = u.machine;
    // Names such as x86_64, aarch64 and ppc64le contain "64"; s390x is 64-bit without saying so.
    return machine.find("64") != std::string_view::npos || machine == "s390x";
}

std::string 系统_机器名() {
    struct utsname u {};
    return ::uname(&u) == 0 ? std::string(u.machine) : std::string();
}

std::string 系统_内核版本() {
    struct utsname u {};
    return ::uname(&u) == 0 ? std::string(u.release) : std::string();
}

uint64_t 系统_物理内存MB() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes; widening it first keeps the product from
    // overflowing where unsigned long has 32 bits.
    const uint64_t bytes = static_cast<uint64_t>(info.totalram) * info.mem_unit;
    // Adding half a MB before the shift rounds to the nearest: 1.5 MB gives 2, 1.4 MB gives 1.
    return (bytes + (1u << 19)) >> 20;
}

std::string 路径_真实路径(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf) == nullptr) return {};
    return buf;
}

std::string 路径_查找程序(const std::string& name) {
    const char* env = std::getenv("PATH");
    std::string_view dirs = env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The last folder ends at size(), so start becomes size() + 1 and the loop stops; a trailing
    // ":" costs one more pass with an empty folder, which is skipped.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string_view::npos) end = dirs.size();
        std::string dir(dirs.substr(start, end - start));
        start = end + 1;
        if (dir.empty()) continue;  // the working folder is never searched
        std::string candidate = dir + "/" + name;
        if (file_exists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace orv::platform
