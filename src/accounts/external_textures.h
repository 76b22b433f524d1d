// A profile's skin on an external server. Texture addresses come from the server's profile
// document; only hosts the server's "skinDomains" name are ever contacted.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/external_server.h"

namespace orv::accounts {

// Whether `地址` (http or https) lies on one of the skin domains: an entry starting with '.'
// matches every host below it, any other entry only that host.
bool 外置_纹理地址可用(std::string_view 地址, const std::vector<std::string>& 皮肤域名);

// The "SKIN" address in the Base64 "textures" property of a profile document
// (sessionserver/session/minecraft/profile/<id>); nothing when it names none.
std::optional<std::string> 外置_皮肤地址(std::string_view 档案文档);

struct 外置皮肤结果 {
    std::string 图像;  // the PNG bytes; empty when there is none
    std::string 错误;  // why there is none, naming the address; empty when the profile has no skin
};

// Reads the profile `档案标识` from the server and fetches its skin when its address lies on the
// server's skin domains. Blocking (network).
外置皮肤结果 外置_读取皮肤(const 外置服务器& 服务器, std::string_view 档案标识,
                           const auth::HTTP限制& 限制);

}  // namespace orv::accounts
