/*
 * Builds a runtime's paths from the game folder and component name, and decides from the disk
 * alone which runtimes are usable, keeping no state between calls. The installer and the lookup
 * share 运行时目录 and 版本标记, so a layout change made there reaches both; 删除运行时 builds the component's
 * folder itself and has to be changed with them.
 */
#include "runtime/runtime_store.h"

#include <algorithm>

#include "platform/file_modes.h"
#include "platform/files.h"
#include "platform/folder_tree.h"
#include "runtime/runtime_catalogue.h"
#include "support/path_rule.h"

namespace orv::runtime {

namespace {

// The platform level keeps a 32-bit and a 64-bit build apart when they share a game folder.
std::string platform_folder(std::string_view 游戏目录, std::string_view 组件) {
    return platform::join_path(platform::join_path(platform::join_path(游戏目录, "runtime"), 组件),
                               本机平台());
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string 运行时目录(std::string_view 游戏目录, std::string_view 组件) {
    return platform::join_path(platform_folder(游戏目录, 组件), 组件);
}

std::string 版本标记(std::string_view 游戏目录, std::string_view 组件) {
    return platform::join_path(platform_folder(游戏目录, 组件), ".version");
}

// Fields are filled step by step, so 版本名 and 目录 can be set for a runtime without an executable
// bin/java; 程序 is the one to test.
已装运行时 查找已装运行时(std::string_view 游戏目录, std::string_view 组件) {
    已装运行时 r;
    r.组件 = std::string(组件);
    if (!安全名称(组件)) return r;
    auto marker = platform::read_file(版本标记(游戏目录, 组件));
    if (!marker) return r;
    r.版本名 = trimmed(*marker);
    r.主版本 = 名称主版本(r.版本名);
    r.目录 = 运行时目录(游戏目录, 组件);
    std::string java = platform::join_path(r.目录, "bin/java");
    if (platform::is_executable(java)) r.程序 = java;
    return r;
}

std::vector<已装运行时> 列出已装运行时(std::string_view 游戏目录) {
    std::vector<已装运行时> all;
    std::vector<std::string> names =
        platform::list_folder(platform::join_path(游戏目录, "runtime"));
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        已装运行时 r = 查找已装运行时(游戏目录, name);
        if (!r.程序.empty()) all.push_back(std::move(r));
    }
    return all;
}

std::string 删除运行时(std::string_view 游戏目录, std::string_view 组件) {
    if (!安全名称(组件)) return "运行时名称无效: " + std::string(组件);
    // This is the level above the platform folder, so runtimes of other platforms below it go too.
    std::string folder = platform::join_path(platform::join_path(游戏目录, "runtime"), 组件);
    if (!platform::folder_exists(folder)) return "没有安装 " + std::string(组件);
    if (!platform::remove_file(版本标记(游戏目录, 组件)))
        return "无法删除 " + 版本标记(游戏目录, 组件);
    if (!platform::删除目录树(folder)) return "无法删除 " + folder;
    return {};
}

}  // namespace orv::runtime
