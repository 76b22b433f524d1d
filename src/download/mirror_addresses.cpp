/*
 * Joins an endpoint base with fixed path pieces and the caller's text, and touches neither network
 * nor shared state, so the functions can be called in any order and from any thread. Variable
 * parts go in exactly as given, without escaping. Every path piece brings its own leading slash,
 * so a base is expected without a trailing one.
 */
#include "download/mirror_addresses.h"

namespace orv::download {

namespace {

std::string 拼(std::string_view base, std::initializer_list<std::string_view> parts) {
    std::string out(base);
    for (auto p : parts) out += p;
    return out;
}

}  // namespace

// The search is case-sensitive and wants forward slashes. "libs/net/minecraftforge/forge/a.jar"
// gives the mirror base plus "/maven/net/minecraftforge/forge/a.jar"; whatever stands before the
// match is dropped.
std::string 地址_Forge缺失库(std::string_view 本地路径, const Endpoints& ep) {
    size_t at = 本地路径.find("net/minecraftforge");
    if (at == std::string_view::npos) return {};
    return 拼(ep.mirror, {"/maven/", 本地路径.substr(at)});
}

std::string 地址_旧格式资源索引(std::string_view 资源ID, const Endpoints& ep) {
    return 拼(ep.mirror, {"/indexes/", 资源ID, ".json"});
}

// Objects are filed under the first two characters of their hash: "ab12cd" becomes
// "/assets/ab/ab12cd". A shorter hash does not throw, because substr from position 0 clamps the
// length.
std::string 地址_资源对象(std::string_view 哈希, const Endpoints& ep) {
    return 拼(ep.mirror, {"/assets/", 哈希.substr(0, 2), "/", 哈希});
}

std::string 地址_版本核心(std::string_view 版本, const Endpoints& ep) {
    return 拼(ep.mirror, {"/versions/", 版本, "/client"});
}

std::string 地址_版本描述(std::string_view 版本, const Endpoints& ep) {
    return 拼(ep.mirror, {"/versions/", 版本, "/json"});
}

std::string 地址_Forge安装器(std::string_view 版本, const Endpoints& ep) {
    return 拼(ep.mirror,
              {"/maven/net/minecraftforge/forge/", 版本, "/forge-", 版本, "-installer.jar"});
}

std::string 地址_Forge通用包(std::string_view 版本, const Endpoints& ep) {
    return 拼(ep.mirror,
              {"/maven/net/minecraftforge/forge/", 版本, "/forge-", 版本, "-universal.jar"});
}

std::string 地址_LiteLoader(std::string_view 目录, std::string_view 文件版本, const Endpoints& ep) {
    return 拼(ep.mirror,
              {"/maven/com/mumfrey/liteloader/", 目录, "/liteloader-", 文件版本, ".jar"});
}

std::string 地址_OptiFine(std::string_view 游戏版本, std::string_view 类型, std::string_view 补丁,
                          const Endpoints& ep) {
    return 拼(ep.mirror, {"/optifine/", 游戏版本, "/", 类型, "/", 补丁});
}

std::string 地址_原版列表(const Endpoints& ep) {
    return 拼(ep.mirror, {"/mc/game/version_manifest.json"});
}

std::string 地址_Forge列表(const Endpoints& ep) {
    return 拼(ep.mirror, {"/forge/promos"});
}

std::string 地址_OptiFine列表(const Endpoints& ep) {
    return 拼(ep.mirror_api, {"/optifine/versionlist"});
}

std::string 地址_LiteLoader列表(const Endpoints& ep) {
    return 拼(ep.mirror, {"/liteloader/list"});
}

std::string 地址_Java安装器(bool x64, const Endpoints& ep) {
    return 拼(ep.mirror_api, {x64 ? "/java/jre_x64.exe" : "/java/jre_x86.exe"});
}

std::string 地址_文档页(const Endpoints& ep) {
    return ep.mirror_doc;
}

}  // namespace orv::download
