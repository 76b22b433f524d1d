// Fabric- and Quilt-style loaders: the loader builds of a game version from the project's
// metadata service, and a (game version, loader) profile installed as a child version that
// inherits the game version, its libraries fetched from their Maven bases through the mirror
// rules. Every id and coordinate the service sends is checked before anything is written; the
// child's descriptor is written last, so a run cut short lists no new version.
#pragma once
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "download/download_request.h"
#include "installer/install_actions.h"
#include "support/endpoints.h"

namespace orv::installer {

enum class 加载器种类 { Fabric, Quilt };

// The loader of the catalogue kinds Fabric and Quilt.
加载器种类 加载器种类_取自(目录种类 种类);

struct 加载器条目 {
    std::string 版本;          // "loader.version"
    std::string maven;         // "loader.maven"
    std::optional<bool> 稳定;  // "loader.stable" where the service gives it
};

// A game or loader version that may name a folder (one safe path segment, no control
// characters); in a service address it is percent-encoded.
bool 可用版本文本(std::string_view 文本);

// {fabric-meta}/v2/versions/loader/<game>, {quilt-meta}/v3/versions/loader/<game>.
std::string 加载器列表地址(加载器种类 种类, std::string_view 游戏版本,
                           const support::Endpoints& 端点);
// The list address + "/<loader>/profile/json".
std::string 加载器配置地址(加载器种类 种类, std::string_view 游戏版本, std::string_view 加载器,
                           const support::Endpoints& 端点);

// The service's list in its order; nothing when the text is not a JSON array. Entries without
// a usable loader version are left out.
// (The installer's catalogue fetches it: 获取目录 with 目录种类::Fabric or Quilt.)
std::optional<std::vector<加载器条目>> 解析加载器列表(std::string_view 文本);

struct 加载器库 {
    std::string 相对路径;  // below ".minecraft/libraries"
    std::string 地址;      // after the mirror rules
    download::文件校验 校验;
};

struct 加载器配置 {
    std::string id, 继承;
    std::vector<加载器库> 库;
};

// Reads a profile. Nothing (with 错误 set) when it is not JSON, lacks an id, a parent or a
// main class, or names an id, parent or library that would leave its folder.
std::optional<加载器配置> 解析加载器配置(std::string_view 文本, const support::Endpoints& 端点,
                                         std::string& 错误);

// Installs the loader build for the game version on the calling thread: the profile, the game
// version when missing, the libraries (checked), then the child's descriptor. 版本 of the
// result is the child's id.
安装结果 安装加载器(安装界面& 界面, const 安装环境& 环境, 加载器种类 种类,
                    const std::string& 游戏版本, const std::string& 加载器版本,
                    std::stop_token 停止);

}  // namespace orv::installer
