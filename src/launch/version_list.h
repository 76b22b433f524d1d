// Installed versions: a folder below ".minecraft/versions" holding a descriptor named after
// it, plus the one entry for the oldest game layout in ".minecraft/bin". An install puts a
// marker beside a descriptor it places and removes it only once the version can be launched:
// a version cut short (Ctrl-C, a closed window, a failure, a crash) is not listed, and the
// next install of it finishes it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::launch {

inline constexpr std::string_view 旧版名称 = "1.5及以前的版本";

std::string 版本目录(const std::string& 游戏目录, std::string_view name);
std::string 描述文件路径(const std::string& 游戏目录, std::string_view name);
std::string 客户端jar路径(const std::string& 游戏目录, std::string_view name);
std::string 旧版目录(const std::string& 游戏目录);  // ".minecraft/bin"
// ".minecraft/versions/<name>/.orv-incomplete"
std::string 未完成标记路径(const std::string& 游戏目录, std::string_view name);

// The version list, rebuilt from the disk: every version folder with its descriptor and without
// the marker, sorted by name, then the legacy entry when ".minecraft/bin/minecraft.jar" exists.
std::vector<std::string> 加入版本(const std::string& 游戏目录);

}  // namespace orv::launch
