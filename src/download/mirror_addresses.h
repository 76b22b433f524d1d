// Addresses the launcher builds directly on the mirror (the library forms live in
// mirror_rules.h). Variable parts come from catalogues and descriptors as they are.
#pragma once
#include <string>
#include <string_view>

#include "support/endpoints.h"

namespace orv::download {

using support::Endpoints;

// A missing Forge library whose address reads "NULL": its local path from
// "net/minecraftforge" on. Empty when the path holds no such part.
std::string 地址_Forge缺失库(std::string_view 本地路径, const Endpoints& ep);
std::string 地址_旧格式资源索引(std::string_view 资源ID, const Endpoints& ep);
std::string 地址_资源对象(std::string_view 哈希, const Endpoints& ep);
std::string 地址_版本核心(std::string_view 版本, const Endpoints& ep);  // before 取跳转地址
std::string 地址_版本描述(std::string_view 版本, const Endpoints& ep);  // before 取跳转地址
std::string 地址_Forge安装器(std::string_view 版本, const Endpoints& ep);
std::string 地址_Forge通用包(std::string_view 版本, const Endpoints& ep);
// A LiteLoader jar: the repository folder and the file's version part (the same text for a
// SNAPSHOT build; the game version and the build for a release).
std::string 地址_LiteLoader(std::string_view 目录, std::string_view 文件版本, const Endpoints& ep);
std::string 地址_OptiFine(std::string_view 游戏版本, std::string_view 类型, std::string_view 补丁,
                          const Endpoints& ep);  // before 取跳转地址
std::string 地址_原版列表(const Endpoints& ep);
std::string 地址_Forge列表(const Endpoints& ep);
std::string 地址_OptiFine列表(const Endpoints& ep);
std::string 地址_LiteLoader列表(const Endpoints& ep);
std::string 地址_Java安装器(bool x64, const Endpoints& ep);
std::string 地址_文档页(const Endpoints& ep);

}  // namespace orv::download
