#include "platform/java_locations.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/system_info.h"

namespace orv::platform {

namespace {

// ".../bin/java" -> "...", empty when the executable is not in a "bin" folder.
std::string home_of_executable(const std::string& executable) {
    std::string real = 路径_真实路径(executable);
    if (real.empty()) return {};
    std::string bin = parent_folder(real);
    if (bin.size() < 4 || bin.compare(bin.size() - 4, 4, "/bin") != 0) return {};
    return parent_folder(bin);
}

}  // namespace

std::vector<std::string> 系统Java目录() {
    std::vector<std::string> candidates = {
        home_of_executable("/etc/alternatives/java"),
        home_of_executable(路径_查找程序("java")),
        路径_真实路径("/usr/lib/jvm/default-java"),
    };
    std::vector<std::string> homes;
    for (std::string& home : candidates) {
        if (home.empty() || !file_exists(home + "/bin/java")) continue;
        if (std::find(homes.begin(), homes.end(), home) == homes.end()) homes.push_back(home);
    }
    return homes;
}

}  // namespace orv::platform
