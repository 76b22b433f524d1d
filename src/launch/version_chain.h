// The chain of a version and its parents ("inheritsFrom"), read once and combined. Every walk
// ends: at an empty parent name, at a name that would leave ".minecraft/versions", or at a
// version already visited.
#pragma once
#include <string>
#include <vector>

#include "launch/descriptor.h"
#include "launch/file_check.h"

namespace orv::launch {

using 版本链 = std::vector<版本描述>;  // the chosen version first, the root parent last

// Empty when `name` itself is not a safe version name.
版本链 读版本链(const std::string& 游戏目录, const std::string& name);

struct 合并描述 {
    std::string id, 资源, 主类;
    std::string jar;                    // the version whose client jar is used
    std::vector<std::string> 游戏参数;  // tokens, placeholders not yet replaced
    std::vector<std::string> JVM参数;   // the root parent's first, then each child's
};

// The first "mainClass" of the chain, child first; one starting with '-' counts as empty.
std::string 链主类(const 版本链& chain);

// The nearest "javaVersion.majorVersion" of the chain, child first; 0 when none names one.
int 链Java主版本(const 版本链& chain);
// The runtime component named beside that major version ("java-runtime-delta"); empty when the
// chain names none.
std::string 链Java组件(const 版本链& chain);

// The version whose client jar the game runs from: the first "jar" member, else the first
// version whose own client jar exists. When neither is there yet: the first version whose
// descriptor says where its client comes from ("downloads.client"), else the root parent — the
// jar the file check fetches.
std::string 链客户端jar(const 版本链& chain, const std::string& 游戏目录, 文件检查器& check);

// id/assets/mainClass: first non-empty, child first (a mainClass starting with '-' counts as
// empty). jar: 链客户端jar.
// Game arguments: the "game" elements of each version up to and including the nearest one
// with "minecraftArguments"; that text's tokens come first, then the gathered elements, child
// first. JVM arguments: those of every version, the root parent's first (a loader's options
// follow the game's).
合并描述 合并版本链(const 版本链& chain, const std::string& 游戏目录, 文件检查器& check);

// (assetIndex id, url) or ("old", assets) of the chain's root parent; empty when neither.
std::vector<std::string> 取资源索引(const std::string& 游戏目录, const std::string& name);

}  // namespace orv::launch
