/*
 * Builds paths below the game folder's "versions" and renames or deletes there, and strips a
 * modpack of logs, caches and login files. Names are checked before they are joined to a path, so
 * a refused name never reaches the file system. The two modpack functions ignore the result of
 * each deletion and carry on.
 */
#include "startup/version_folders.h"

#include "platform/files.h"
#include "platform/folder_tree.h"
#include "support/path_rule.h"

namespace orv {
namespace {

std::string versions(const std::string& 游戏目录) {
    return platform::join_path(游戏目录, "versions");
}

std::string in_version(const std::string& folder, std::string_view name, std::string_view ext) {
    return platform::join_path(folder, std::string(name) + std::string(ext));
}

}  // namespace

bool 版本名可用(std::string_view 名) {
    return 安全名称(名) && 名.find(':') == std::string_view::npos;
}

std::string 版本游戏目录(const std::string& 游戏目录, std::string_view 版本, bool 隔离) {
    // An unusable name falls back to the shared folder instead of forming a path from it.
    if (!隔离 || !安全名称(版本)) return 游戏目录;
    return platform::join_path(versions(游戏目录), 版本);
}

bool 版本_改名(const std::string& 游戏目录, std::string_view 旧, std::string_view 新) {
    if (!安全名称(旧) || !版本名可用(新)) return false;
    const std::string from = platform::join_path(versions(游戏目录), 旧);
    const std::string to = platform::join_path(versions(游戏目录), 新);
    // Asked before the folder moves, because from no longer exists afterwards.
    bool has_jar = platform::file_exists(in_version(from, 旧, ".jar"));
    if (!platform::改名_不覆盖(from, to)) return false;
    // The folder has its new name by now while the files inside still carry the old one, so both
    // paths start at to.
    if (has_jar && !platform::改名_不覆盖(in_version(to, 旧, ".jar"), in_version(to, 新, ".jar")))
        return false;
    return platform::改名_不覆盖(in_version(to, 旧, ".json"), in_version(to, 新, ".json"));
}

bool 版本_删除(const std::string& 游戏目录, std::string_view 名) {
    return 安全名称(名) && platform::删除目录树(platform::join_path(versions(游戏目录), 名));
}

void 整合包_清理(const std::string& 游戏目录, const std::string& 版本目录) {
    for (const char* folder : {"logs", "crash-reports", "NVIDIA", "asm"})
        platform::删除目录树(platform::join_path(版本目录, folder));
    for (const char* file : {"usernamecache.json", "usercache.json"})
        platform::remove_file(platform::join_path(版本目录, file));
    platform::删除目录树(platform::join_path(游戏目录, "assets/skins"));
    platform::删除后缀文件(游戏目录, ".log");
}

void 整合包_删除登录文件(const std::string& 游戏目录) {
    for (const char* file : {"vrn.dat", "orvlogin.dat"})
        platform::remove_file(platform::join_path(游戏目录, file));
}

}  // namespace orv
