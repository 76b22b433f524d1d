// An external Yggdrasil server that players log in to for their skins (the authlib-injector
// kind): found from the address the player gives, through the API location the site names,
// and described by the metadata at its API root.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "auth/http_request.h"

namespace orv::accounts {

struct 外置服务器 {
    std::string API根;       // ends in '/'; the Yggdrasil routes lie below it
    std::string 服务器名称;  // "meta.serverName", else the API root's host
    std::vector<std::pair<std::string, std::string>> 链接;  // "meta.links": name, address
    std::vector<std::string> 皮肤域名;                      // "skinDomains"
    std::string 签名公钥;                                   // "signaturePublickey"
    std::string 元数据;  // the document as served: the agent gets it prefetched
};

// The metadata document at `API根`; nothing when the text is not a JSON object with a "meta"
// object (an HTML page, an error document, another service's answer).
std::optional<外置服务器> 外置_解析元数据(std::string API根, std::string 文本);

struct 外置服务器结果 {
    std::optional<外置服务器> 服务器;
    std::string 错误;  // for the player, naming the address, when there is no server
};

// Reads the server behind `地址` (a skin site's front page or its API root; "https://" is
// assumed when no scheme is given). The "X-Authlib-Injector-API-Location" header of the first
// answer is followed once, relative or absolute; the answer there must be the metadata.
// Blocking (network).
外置服务器结果 外置_读取服务器(std::string_view 地址, const auth::HTTP限制& 限制);

}  // namespace orv::accounts
