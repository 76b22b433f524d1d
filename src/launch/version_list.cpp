/*
 * Builds the paths of version files below the game folder and lists the versions found there. The
 * path functions only join text: they neither touch the disk nor check the name, so a name from
 * outside must pass 安全名称 first.
 */
#include "launch/version_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "support/path_rule.h"

namespace orv::launch {

std::string 版本目录(const std::string& 游戏目录, std::string_view name) {
    return 游戏目录 + "/versions/" + std::string(name);
}

std::string 描述文件路径(const std::string& 游戏目录, std::string_view name) {
    return 版本目录(游戏目录, name) + "/" + std::string(name) + ".json";
}

std::string 客户端jar路径(const std::string& 游戏目录, std::string_view name) {
    return 版本目录(游戏目录, name) + "/" + std::string(name) + ".jar";
}

std::string 旧版目录(const std::string& 游戏目录) {
    return 游戏目录 + "/bin";
}

std::string 未完成标记路径(const std::string& 游戏目录, std::string_view name) {
    return 版本目录(游戏目录, name) + "/.orv-incomplete";
}

std::vector<std::string> 加入版本(const std::string& 游戏目录) {
    std::vector<std::string> list;
    std::error_code ec;
    std::filesystem::directory_iterator it(游戏目录 + "/versions", ec), end;
    // A missing "versions" folder sets ec and skips the loop; an error midway ends it and keeps
    // the names gathered so far.
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!安全名称(name)) continue;
        if (platform::file_exists(描述文件路径(游戏目录, name)) &&
            !platform::file_exists(未完成标记路径(游戏目录, name)))
            list.push_back(std::move(name));
    }
    // Directory order is unspecified, hence the sort; the legacy entry is added afterwards and so
    // stays last.
    std::sort(list.begin(), list.end());
    if (platform::file_exists(旧版目录(游戏目录) + "/minecraft.jar")) {
        list.emplace_back(旧版名称);
    }
    return list;
}

}  // namespace orv::launch
