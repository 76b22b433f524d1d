/*
 * Gathers Java home folders from configured folders, JAVA_HOME, the system's registered Java and a
 * system folder. 所有Java目录 feeds each source in turn into a home_list, which tests a candidate,
 * resolves its links and drops repeats. The first source to name a home therefore fixes its place
 * in the result.
 */
#include "platform/java_locations.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/files.h"
#include "platform/system_info.h"

namespace orv::platform {

namespace {

// ".../bin/java" -> "...", empty when the executable is not in a "bin" folder.
std::string home_of_executable(const std::string& executable) {
    // Links are resolved before the path is cut, so a link elsewhere that leads to
    // /opt/jdk/bin/java still gives /opt/jdk.
    std::string real = 路径_真实路径(executable);
    if (real.empty()) return {};
    std::string bin = parent_folder(real);
    // The size test keeps `size() - 4` from wrapping around on a short path.
    if (bin.size() < 4 || bin.compare(bin.size() - 4, 4, "/bin") != 0) return {};
    return parent_folder(bin);
}

bool is_home(const std::string& folder) {
    std::string java = folder + "/bin/java";
    return file_exists(java) && ::access(java.c_str(), X_OK) == 0;
}

// Keeps the real path of each home once, in the order met.
class home_list {
  public:
    void add(const std::string& folder) {
        if (folder.empty() || !is_home(folder)) return;
        std::string real = 路径_真实路径(folder);
        // Comparing real paths makes two links to one installation count once.
        if (std::find(homes_.begin(), homes_.end(), real) == homes_.end()) homes_.push_back(real);
    }
    void add_children(const std::string& folder) {
        std::vector<std::string> names = list_folder(folder);
        // list_folder promises no order, so sorting keeps the result the same between runs.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) add(folder + "/" + name);
    }
    // Moves the list out, so it is the last call on the object.
    std::vector<std::string> take() { return std::move(homes_); }

  private:
    std::vector<std::string> homes_;
};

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

Java查找位置 本机Java查找位置(std::vector<std::string> 用户目录) {
    Java查找位置 places;
    places.用户目录 = std::move(用户目录);
    // getenv gives null for an unset variable, which must not be assigned to a string.
    if (const char* home = std::getenv("JAVA_HOME")) places.JAVA_HOME = home;
    return places;
}

std::vector<std::string> 所有Java目录(const Java查找位置& 位置) {
    home_list homes;
    for (std::string folder : 位置.用户目录) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (folder.empty()) continue;
        // The order matters: a home is taken as itself, "/opt/jdk/bin" becomes "/opt/jdk", and
        // only a folder that is neither is searched, one level deep.
        if (is_home(folder)) {
            homes.add(folder);
        } else if (folder.ends_with("/bin") && is_home(parent_folder(folder))) {
            homes.add(parent_folder(folder));
        } else {
            homes.add_children(folder);
        }
    }
    homes.add(位置.JAVA_HOME);
    if (位置.已注册) {
        for (const std::string& home : 系统Java目录()) homes.add(home);
    }
    if (!位置.系统目录.empty()) homes.add_children(位置.系统目录);
    return homes.take();
}

std::string Java目录_取自程序(const std::string& 程序) {
    if (程序.empty()) return {};
    // Only a name without '/' is looked up on PATH.
    bool bare = 程序.find('/') == std::string::npos;
    return home_of_executable(bare ? 路径_查找程序(程序) : 程序);
}

}  // namespace orv::platform
