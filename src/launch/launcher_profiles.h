// ".minecraft/launcher_profiles.json": some installers refuse to run without it, so a launch
// writes the fixed template when the file is missing. An existing file is never touched.
#pragma once
#include <string>
#include <string_view>

namespace orv::launch {

// The 12 lines of the template, CR LF between them, none after the last.
std::string_view 启动器配置模板();

// Writes the template into the game folder unless the file exists. False only when the file
// was missing and could not be written.
bool 写启动器配置(const std::string& 游戏目录);

}  // namespace orv::launch
