#include "accounts/external_textures.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "accounts/external_url.h"
#include "platform/url_reader.h"
#include "startup/base64.h"
#include "support/ascii.h"

namespace orv::accounts {
namespace {

using json = nlohmann::json;

// A profile id goes into the path as one segment of hex digits and dashes.
bool plain_id(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

std::string text_member(const json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool 外置_纹理地址可用(std::string_view 地址, const std::vector<std::string>& 皮肤域名) {
    std::string host = 外置_主机名(地址);
    if (host.empty() || !外置_可用地址(地址)) return false;
    for (const std::string& entry : 皮肤域名) {
        std::string domain = ascii_lower(entry);
        if (domain.starts_with('.')) {
            if (host.size() > domain.size() && host.ends_with(domain)) return true;
        } else if (host == domain) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> 外置_皮肤地址(std::string_view 档案文档) {
    json doc = json::parse(档案文档, nullptr, false);
    auto props = doc.is_object() ? doc.find("properties") : doc.end();
    if (!doc.is_object() || props == doc.end() || !props->is_array()) return std::nullopt;
    for (const json& p : *props) {
        if (!p.is_object() || text_member(p, "name") != "textures") continue;
        auto decoded = base64_decode(text_member(p, "value"));
        if (!decoded) return std::nullopt;
        json textures = json::parse(*decoded, nullptr, false);
        if (!textures.is_object() || !textures.contains("textures")) return std::nullopt;
        const json& all = textures["textures"];
        if (!all.is_object() || !all.contains("SKIN") || !all["SKIN"].is_object())
            return std::nullopt;
        std::string url = text_member(all["SKIN"], "url");
        if (url.empty()) return std::nullopt;
        return url;
    }
    return std::nullopt;
}

外置皮肤结果 外置_读取皮肤(const 外置服务器& 服务器, std::string_view 档案标识,
                           const auth::HTTP限制& 限制) {
    if (!plain_id(档案标识)) return {{}, "角色标识无法使用: " + std::string(档案标识)};
    std::string address = 服务器.API根 + "sessionserver/session/minecraft/profile/" +
                          std::string(档案标识) + "?unsigned=true";
    platform::UrlReadOptions options = 外置_读取选项(限制);
    std::string profile = platform::url_read(address, options);
    if (profile.empty()) return {{}, "无法读取角色信息: " + address};
    auto skin = 外置_皮肤地址(profile);
    if (!skin) return {};
    // A texture elsewhere would tell a third party who is playing: it is never fetched.
    if (!外置_纹理地址可用(*skin, 服务器.皮肤域名))
        return {{}, "皮肤地址不在验证服务器允许的皮肤域名内，未下载: " + *skin};
    options.max_bytes = 1u << 20;
    std::string image = platform::url_read(*skin, options);
    if (!image.starts_with("\x89PNG")) return {{}, "皮肤图片下载失败: " + *skin};
    return {std::move(image), {}};
}

}  // namespace orv::accounts
