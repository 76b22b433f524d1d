// A version descriptor parsed once into the members the launcher reads. A missing or damaged
// descriptor gives a model whose members are all empty (so its chain ends there).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "download/download_request.h"

namespace orv::launch {

// One element of "libraries", reduced to what the library rules read.
struct 库条目 {
    std::string 名称;         // "name": group:artifact:version
    bool 是原生库 = false;    // "natives" reads non-empty
    std::string 原生分类;     // "natives.linux" (may be empty)
    bool 适用 = true;         // the "rules" let it apply on this system
    bool 有构件路径 = false;  // "downloads.artifact.path" present and not null
    std::string 构件路径;     // "downloads.artifact.path"
    std::string 构件地址;     // "downloads.artifact.url"
    std::string 仓库地址;     // "url"
    // "sha1" and "size" of "downloads.artifact", and of each "downloads.classifiers" member
    // (native entries only), where the descriptor gives them.
    download::文件校验 构件校验;
    std::map<std::string, download::文件校验> 分类校验;
};

struct 版本描述 {
    std::string 名称;     // the version (folder) name
    bool 已读取 = false;  // the descriptor existed and was JSON
    std::string id, 继承, 主类, jar, 资源, 资源索引ID, 资源索引地址;
    std::string 旧参数;                // "minecraftArguments"
    std::vector<std::string> 新参数;   // "arguments.game" elements without "rules", in order
    std::vector<std::string> JVM参数;  // "arguments.jvm" elements whose rules apply here
    int Java主版本 = 0;                // "javaVersion.majorVersion"; 0 when absent or not a number
    std::string Java组件;  // "javaVersion.component" (a runtime name); empty when absent
    std::vector<库条目> 库;
    download::文件校验 客户端校验;  // "sha1" and "size" of "downloads.client"
    std::string 客户端地址;         // "downloads.client.url"
};

// Parses descriptor text; `name` is the version it belongs to.
版本描述 解析版本描述(const std::string& name, std::string_view text);

// Reads ".minecraft/versions/<name>/<name>.json" below the game folder.
版本描述 读版本描述(const std::string& 游戏目录, const std::string& name);

}  // namespace orv::launch
