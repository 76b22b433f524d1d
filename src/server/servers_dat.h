// The bytes of servers.dat: the game's server list as an NBT document, read with a full NBT
// reader (gzip-compressed or not) and written in one fixed layout.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::server {

// One entry of the game's server list.
struct 服务器项 {
    std::string 服务器名;  // "name", UTF-8
    std::string 服务器IP;  // "ip", host or host:port
    int 资源包模式 = 0;    // 0 no "acceptTextures"; 1 accepted (1); 2 refused (0)
    // The entry's other tags (icon, "hidden", …) as complete named tags, written back after
    // the known ones so that a rewrite keeps what the game stored.
    std::string 其他标签;

    bool operator==(const 服务器项&) const = default;
};

// The entries of a servers.dat, or nothing when the bytes are no NBT document with a root
// compound (a missing "servers" list is an empty list).
std::optional<std::vector<服务器项>> 解析服务器列表(std::string_view 文件字节);

// The uncompressed document: root compound, list "servers" of compounds, each entry "ip",
// "name", "acceptTextures" when its mode is 1 or 2, then its other tags. Nothing when a name
// or address is longer than a tag's two-byte length can say.
std::optional<std::string> 生成服务器列表(const std::vector<服务器项>& 列表);

}  // namespace orv::server
