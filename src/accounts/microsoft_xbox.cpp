// Xbox Live: the user token from the Microsoft token (an RPS ticket), then the XSTS token for
// the game services' relying party, whose refusals carry a documented error number.
#include <cstdlib>

#include "accounts/microsoft_steps.h"

namespace orv::accounts {
namespace {

constexpr std::string_view kGameServicesParty = "rp://api.minecraftservices.com/";
constexpr std::string_view kXboxHeaders = "x-xbl-contract-version: 1";

struct XboxToken {
    std::string token;
    std::string uhs;
    std::string xuid;
};

// "Token" and the first of "DisplayClaims.xui" (uhs, and xid where the service names it).
std::optional<XboxToken> xbox_token_of(const ServiceReply& reply) {
    if (!reply.success()) return std::nullopt;
    XboxToken t{reply.text("Token"), {}, {}};
    const auto& xui = json_member(json_member(reply.document, "DisplayClaims"), "xui");
    if (xui.is_array() && !xui.empty()) {
        t.uhs = json_text(xui[0], "uhs");
        t.xuid = json_text(xui[0], "xid");
    }
    if (t.token.empty() || t.uhs.empty()) return std::nullopt;
    return t;
}

std::string xsts_message(long long xerr) {
    switch (xerr) {
        case 2148916233:
            return "此微软账户还没有 Xbox 账户：请先用它登录一次 xbox.com 创建 Xbox 个人资料，"
                   "然后再试";
        case 2148916235:
            return "此微软账户所在的国家或地区不提供 Xbox Live，无法用它登录";
        case 2148916236:
        case 2148916237:
            return "此微软账户需要先在 Xbox 网站上完成成年人身份验证（韩国）才能登录";
        case 2148916238:
            return "此微软账户是儿童账户：需要家长先把它加入 Microsoft 家庭组并同意后才能登录";
        default:
            break;
    }
    return "Xbox Live 拒绝了登录（错误 " + std::to_string(xerr) + "）";
}

long long xerr_of(const ServiceReply& reply) {
    const nlohmann::json& x = json_member(reply.document, "XErr");
    if (x.is_number_unsigned()) return static_cast<long long>(x.get<unsigned long long>());
    if (x.is_number_integer()) return x.get<long long>();
    return x.is_string() ? std::atoll(x.get<std::string>().c_str()) : 0;
}

}  // namespace

StepResult<XboxTokens> xbox_tokens(const MicrosoftServices& s, const std::string& microsoft_token) {
    const nlohmann::json user_request = {{"Properties",
                                          {{"AuthMethod", "RPS"},
                                           {"SiteName", "user.auth.xboxlive.com"},
                                           {"RpsTicket", "d=" + microsoft_token}}},
                                         {"RelyingParty", "http://auth.xboxlive.com"},
                                         {"TokenType", "JWT"}};
    ServiceReply user_reply = post_json(s.user_auth + "/user/authenticate", user_request, s.limits,
                                        std::string(kXboxHeaders));
    auto user = xbox_token_of(user_reply);
    if (!user) return {std::nullopt, reply_error(MicrosoftStep::xbox_user, user_reply, s.limits)};

    const nlohmann::json xsts_request = {
        {"Properties", {{"SandboxId", "RETAIL"}, {"UserTokens", {user->token}}}},
        {"RelyingParty", kGameServicesParty},
        {"TokenType", "JWT"}};
    ServiceReply xsts_reply =
        post_json(s.xsts + "/xsts/authorize", xsts_request, s.limits, std::string(kXboxHeaders));
    if (const long long xerr = xerr_of(xsts_reply); xerr != 0) {
        MicrosoftError e =
            step_error(MicrosoftStep::xsts, MicrosoftFailure::xbox_refused, xsts_message(xerr));
        e.xerr = xerr;
        return {std::nullopt, e};
    }
    auto xsts = xbox_token_of(xsts_reply);
    if (!xsts) return {std::nullopt, reply_error(MicrosoftStep::xsts, xsts_reply, s.limits)};
    return {XboxTokens{xsts->token, xsts->uhs, xsts->xuid.empty() ? user->xuid : xsts->xuid}, {}};
}

}  // namespace orv::accounts
