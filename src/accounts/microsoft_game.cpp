// The game services: the game token from the Xbox tokens, the licence and the profile.
#include <algorithm>

#include "accounts/microsoft_steps.h"

namespace orv::accounts {
namespace {

struct GameToken {
    std::string access_token;
    std::chrono::seconds expires_in{0};
};

StepResult<GameToken> game_token(const MicrosoftServices& s, const XboxTokens& xbox) {
    ServiceReply reply =
        post_json(s.game_services + "/authentication/login_with_xbox",
                  {{"identityToken", "XBL3.0 x=" + xbox.uhs + ";" + xbox.xsts_token}}, s.limits);
    GameToken t{reply.text("access_token"), {}};
    if (!reply.success() || t.access_token.empty()) {
        return {std::nullopt, reply_error(MicrosoftStep::game_login, reply, s.limits)};
    }
    const nlohmann::json& expires = json_member(reply.document, "expires_in");
    const long long n = expires.is_number() ? expires.get<long long>() : 0;
    t.expires_in = std::chrono::seconds(std::clamp(n, 0LL, 366LL * 24 * 3600));
    return {std::move(t), {}};
}

// Both names appear in the licence list of an owner (bought, or in a subscription).
StepResult<bool> licensed(const MicrosoftServices& s, const std::string& token) {
    ServiceReply reply = get_authorised(s.game_services + "/entitlements/mcstore", token, s.limits);
    const nlohmann::json& items = json_member(reply.document, "items");
    if (!reply.success() || !(items.is_array() || items.is_null())) {
        return {std::nullopt, reply_error(MicrosoftStep::entitlements, reply, s.limits)};
    }
    bool found = false;
    for (const auto& item : items.is_array() ? items : nlohmann::json::array()) {
        const std::string name = json_text(item, "name");
        found = found || name == "product_minecraft" || name == "game_minecraft";
    }
    return {found, {}};
}

void read_profile(const nlohmann::json& doc, MicrosoftAccount& a) {
    a.uuid = json_text(doc, "id");
    a.name = json_text(doc, "name");
    for (const auto& skin : json_member(doc, "skins").is_array() ? json_member(doc, "skins")
                                                                 : nlohmann::json::array()) {
        a.skins.push_back({json_text(skin, "id"), json_text(skin, "state"), json_text(skin, "url"),
                           json_text(skin, "variant")});
    }
    for (const auto& cape : json_member(doc, "capes").is_array() ? json_member(doc, "capes")
                                                                 : nlohmann::json::array()) {
        a.capes.push_back({json_text(cape, "id"), json_text(cape, "state"), json_text(cape, "url"),
                           json_text(cape, "alias")});
    }
}

bool plain_uuid(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

}  // namespace

StepResult<MicrosoftAccount> game_account(const MicrosoftServices& s, const XboxTokens& xbox) {
    auto token = game_token(s, xbox);
    if (!token.value) return {std::nullopt, token.error};
    auto owner = licensed(s, token.value->access_token);
    if (!owner.value) return {std::nullopt, owner.error};

    MicrosoftAccount a;
    a.access_token = token.value->access_token;
    a.expires_at = std::chrono::system_clock::now() + token.value->expires_in;
    a.xuid = xbox.xuid;
    a.uhs = xbox.uhs;
    ServiceReply reply =
        get_authorised(s.game_services + "/minecraft/profile", a.access_token, s.limits);
    // No profile: without a licence that is the missing purchase; with one, a name not chosen.
    if (reply.status == 404) {
        return {std::nullopt,
                *owner.value ? step_error(MicrosoftStep::profile, MicrosoftFailure::no_profile,
                                          "此微软账户已购买 Minecraft，但还没有设置游戏名："
                                          "请先在 minecraft.net 上设置")
                             : step_error(MicrosoftStep::entitlements, MicrosoftFailure::no_license,
                                          std::string(提示_没有购买))};
    }
    if (reply.success()) read_profile(reply.document, a);
    // A profile with a name is enough: subscriptions may list no licence at all.
    if (!reply.success() || a.name.empty() || !plain_uuid(a.uuid)) {
        return {std::nullopt, reply_error(MicrosoftStep::profile, reply, s.limits)};
    }
    return {std::move(a), {}};
}

}  // namespace orv::accounts
