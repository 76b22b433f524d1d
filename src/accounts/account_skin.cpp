#include "accounts/account_skin.h"

#include "accounts/external_server.h"
#include "accounts/external_textures.h"
#include "accounts/external_url.h"

namespace orv::accounts {

namespace {

std::string 外置皮肤(const 账户& a, const auth::HTTP限制& 限制) {
    if (a.UUID.empty()) return {};
    // The server is read again for its skin domains: a texture elsewhere is never fetched.
    外置服务器结果 服务器 = 外置_读取服务器(a.API根, 限制);
    if (!服务器.服务器) return {};
    return 外置_读取皮肤(*服务器.服务器, a.UUID, 限制).图像;
}

std::string 微软皮肤(const 账户& a, const auth::HTTP限制& 限制) {
    const std::string& 地址 = a.皮肤地址;
    if (!地址.starts_with("https://") && !地址.starts_with("http://")) return {};
    platform::UrlReadOptions options = 外置_读取选项(限制);
    options.max_bytes = 1u << 20;
    std::string image = platform::url_read(地址, options);
    return image.starts_with("\x89PNG") ? image : std::string();
}

}  // namespace

std::string 账户_读取皮肤(const 账户& a, const auth::HTTP限制& 限制) {
    switch (a.类别) {
        case 账户类别::外置:
            return 外置皮肤(a, 限制);
        case 账户类别::微软:
            return 微软皮肤(a, 限制);
        default:
            return {};
    }
}

}  // namespace orv::accounts
