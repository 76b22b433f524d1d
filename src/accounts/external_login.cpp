#include "accounts/external_login.h"

#include "accounts/external_url.h"
#include "support/ascii.h"

namespace orv::accounts {
namespace {

auth::认证选项 options_for(const auth::HTTP限制& limits) {
    // No official address: every call names the account's own server.
    return {"", limits};
}

std::string login_failure(const 外置服务器& server, std::string_view why) {
    return "登录 " + server.服务器名称 + "（" + server.API根 + "）失败：" + std::string(why);
}

}  // namespace

std::optional<size_t> 外置_按名称选择(const auth::角色档案表& 档案, std::string_view 名称) {
    for (size_t i = 0; i < 档案.size(); ++i)
        if (ascii_lower(档案[i].名称) == ascii_lower(名称)) return i;
    return std::nullopt;
}

外置登录结果 外置_登录(const 外置服务器& 服务器, std::string_view 用户名, std::string_view 密码,
                       const 档案选择& 选择, const auth::HTTP限制& 限制) {
    if (!外置_可用地址(服务器.API根))
        return {std::nullopt, login_failure(服务器, "地址无法使用。")};
    if (用户名.empty() || 密码.empty())
        return {std::nullopt, login_failure(服务器, "请输入账户名称和密码。")};
    auth::认证选项 options = options_for(限制);
    auth::角色档案表 profiles;
    std::string message =
        auth::认证_登录(options, 用户名, 密码, profiles, 服务器.API根 + "authserver/");
    if (!message.empty()) return {std::nullopt, login_failure(服务器, message)};
    if (!auth::档案_可用(profiles))
        return {std::nullopt, login_failure(服务器, auth::提示_用户未注册)};
    size_t chosen = 0;
    if (profiles.size() > 1) {
        auto pick = 选择 ? 选择(profiles) : std::nullopt;
        if (!pick || *pick >= profiles.size())
            return {std::nullopt, login_failure(服务器, "没有选择要使用的角色。")};
        chosen = *pick;
    }
    外置账户 a{服务器.API根,          服务器.服务器名称,
               std::string(用户名),   profiles[chosen].访问令牌,
               profiles[chosen].附加, profiles[chosen].标识,
               profiles[chosen].名称};
    if (profiles.size() > 1) {
        // The token is bound to the chosen profile; the server answers with new tokens.
        auth::角色档案表 bound;
        auth::角色档案 selected = profiles[chosen];
        message = auth::认证_刷新令牌(options, a.访问令牌, a.客户端令牌, a.API根, bound, &selected);
        if (!message.empty()) return {std::nullopt, login_failure(服务器, message)};
        if (!bound.empty() && !bound.front().标识.empty() && bound.front().标识 != a.档案标识)
            return {std::nullopt, login_failure(服务器, "服务器绑定了另一个角色。")};
    }
    return {std::move(a), {}};
}

外置令牌检查 外置_检查令牌(外置账户& 账户, const auth::HTTP限制& 限制) {
    auth::认证选项 options = options_for(限制);
    if (!外置_可用地址(账户.API根))
        return {外置令牌状态::需重新登录, "账户的验证服务器地址无法使用，请重新添加服务器。"};
    if (auth::认证_验证令牌(options, 账户.访问令牌, 账户.客户端令牌, 账户.API根).empty()) return {};
    std::string access = 账户.访问令牌, client = 账户.客户端令牌;
    auth::角色档案表 renewed;
    std::string message = auth::认证_刷新令牌(options, access, client, 账户.API根, renewed);
    if (!message.empty()) {
        return {外置令牌状态::需重新登录,
                "登录令牌已失效，请使用密码重新登录 " + 账户.服务器名称 + "。\r\n" + message};
    }
    账户.访问令牌 = access;
    账户.客户端令牌 = client;
    if (!renewed.front().标识.empty()) 账户.档案标识 = renewed.front().标识;
    if (!renewed.front().名称.empty()) 账户.档案名称 = renewed.front().名称;
    return {外置令牌状态::已刷新, {}};
}

}  // namespace orv::accounts
