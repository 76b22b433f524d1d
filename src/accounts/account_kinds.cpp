#include "accounts/account_kinds.h"

namespace orv::accounts {

namespace {

// The skin the profile wears: the active one, else the first.
std::string 当前皮肤(const std::vector<MinecraftSkin>& skins) {
    for (const auto& skin : skins)
        if (skin.state == "ACTIVE") return skin.url;
    return skins.empty() ? std::string() : skins.front().url;
}

}  // namespace

账户 账户_取自微软(const MicrosoftAccount& m, std::string_view 客户端ID) {
    账户 a;
    a.类别 = 账户类别::微软;
    a.名称 = m.name;
    a.UUID = m.uuid;
    a.访问令牌 = m.access_token;
    a.刷新令牌 = m.refresh_token;
    a.令牌到期 =
        std::chrono::duration_cast<std::chrono::seconds>(m.expires_at.time_since_epoch()).count();
    a.xuid = m.xuid;
    a.客户端ID = std::string(客户端ID);
    a.签发地址 = m.issuer;
    a.皮肤地址 = 当前皮肤(m.skins);
    return a;
}

MicrosoftAccount 微软账户_取自(const 账户& a) {
    MicrosoftAccount m;
    m.access_token = a.访问令牌;
    m.expires_at = std::chrono::system_clock::time_point(std::chrono::seconds(a.令牌到期));
    m.refresh_token = a.刷新令牌;
    m.xuid = a.xuid;
    m.name = a.名称;
    m.uuid = a.UUID;
    m.issuer = a.签发地址;
    // A renewal that does not read the profile again keeps the stored skin.
    if (!a.皮肤地址.empty()) m.skins.push_back({"", "ACTIVE", a.皮肤地址, ""});
    return m;
}

账户 账户_取自外置(const 外置账户& e) {
    账户 a;
    a.类别 = 账户类别::外置;
    a.名称 = e.档案名称;
    a.UUID = e.档案标识;
    a.访问令牌 = e.访问令牌;
    a.客户端令牌 = e.客户端令牌;
    a.API根 = e.API根;
    a.服务器名称 = e.服务器名称;
    a.登录名 = e.用户名;
    return a;
}

外置账户 外置账户_取自(const 账户& a) {
    return {a.API根, a.服务器名称, a.登录名, a.访问令牌, a.客户端令牌, a.UUID, a.名称};
}

}  // namespace orv::accounts
