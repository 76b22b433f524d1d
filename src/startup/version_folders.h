// The settings window's work on the game folder: renaming and deleting an installed version,
// and clearing what a modpack must not hand out. Names typed by the player obey the path rule:
// a new version name is one plain segment below ".minecraft/versions" and holds no ':' (the
// Linux class path could not carry it), so nothing is ever moved out of or across that folder.
#pragma once
#include <string>
#include <string_view>

namespace orv {

// A name a version may be renamed to.
bool 版本名可用(std::string_view 名);

// The folder a version's saves, logs and resource packs live in: its own folder below
// "versions" when isolated, else the game folder itself.
std::string 版本游戏目录(const std::string& 游戏目录, std::string_view 版本, bool 隔离);

// Renames versions/旧 to versions/新, then its jar (when it had one) and its descriptor to the
// new name; each step only after the one before succeeded, the ones done stay done. False when
// a step failed or the new name is refused (then nothing moves). Nothing is ever replaced.
bool 版本_改名(const std::string& 游戏目录, std::string_view 旧, std::string_view 新);

// Deletes versions/名 with everything in it. False for a name that is no plain segment.
bool 版本_删除(const std::string& 游戏目录, std::string_view 名);

// What a modpack must not carry from the version's folder 版本目录 (logs, crash reports, the
// driver and mod caches, the name caches), the skin cache of the game folder, and every "*.log"
// file anywhere below the game folder. Missing files are no failure.
void 整合包_清理(const std::string& 游戏目录, const std::string& 版本目录);

// The two saved-login files of the game folder: "vrn.dat" and "orvlogin.dat".
void 整合包_删除登录文件(const std::string& 游戏目录);

}  // namespace orv
