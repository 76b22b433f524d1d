// Where downloaded Java runtimes live and which of them may be used:
// <game folder>/runtime/<component>/<platform>/<component>/ holds the runtime, and
// <game folder>/runtime/<component>/<platform>/.version (its version name) is written last by
// the install, so a runtime without it is half installed and never used.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::runtime {

struct 已装运行时 {
    std::string 组件;
    std::string 版本名;  // what the version marker holds
    int 主版本 = 0;
    std::string 目录;  // the runtime folder
    std::string 程序;  // 目录 + "/bin/java"
};

std::string 运行时目录(std::string_view 游戏目录, std::string_view 组件);
std::string 版本标记(std::string_view 游戏目录, std::string_view 组件);

// The installed runtime of a component when it is whole (marker written, bin/java executable);
// an empty 程序 otherwise, or when the component's name is no safe name.
已装运行时 查找已装运行时(std::string_view 游戏目录, std::string_view 组件);

// Every whole runtime below the game folder, ordered by component name.
std::vector<已装运行时> 列出已装运行时(std::string_view 游戏目录);

// Removes a component's runtime (the marker first, so a removal cut short leaves nothing in
// use). Empty text on success, else the reason.
std::string 删除运行时(std::string_view 游戏目录, std::string_view 组件);

}  // namespace orv::runtime
