#include "accounts/account_refresh.h"

#include <algorithm>
#include <chrono>

#include "accounts/account_kinds.h"
#include "accounts/account_list.h"

namespace orv::accounts {

namespace {

// The service turned the stored tokens down for good: only a new log-in helps. Any other
// failure (no answer, a reply not understood, a build without an application id) leaves the
// stored tokens as the best there is.
bool 需重新登录(MicrosoftFailure failure) {
    switch (failure) {
        case MicrosoftFailure::refused:
        case MicrosoftFailure::xbox_refused:
        case MicrosoftFailure::no_license:
        case MicrosoftFailure::no_profile:
            return true;
        default:
            return false;
    }
}

// The stored entry with what the renewal brought, its id and unknown members kept.
账户 更新为(const 账户& stored, 账户 renewed) {
    renewed.标识 = stored.标识;
    renewed.客户端ID = stored.客户端ID;
    renewed.其余 = stored.其余;
    return renewed;
}

刷新结果 微软_刷新(const 账户& a, const 刷新环境& env) {
    刷新结果 r;
    r.账户 = a;
    MicrosoftServices services = microsoft_services(env.端点);
    services.limits = env.限制;
    MicrosoftResult m =
        microsoft_renew_if_expired(services, 微软账户_取自(a), std::chrono::system_clock::now());
    if (m.ok()) {
        账户 renewed = 更新为(a, 账户_取自微软(*m.account, a.客户端ID));
        r.已更新 = renewed != a;
        r.账户 = std::move(renewed);
        return r;
    }
    // The service may have retired the old refresh token when it handed out this one.
    if (!m.renewed_refresh_token.empty() && m.renewed_refresh_token != a.刷新令牌) {
        r.账户.刷新令牌 = m.renewed_refresh_token;
        r.已更新 = true;
    }
    r.错误 = m.error.message;
    r.需重新登录 = 需重新登录(m.error.failure);
    return r;
}

刷新结果 外置_刷新(const 账户& a, const 刷新环境& env) {
    刷新结果 r;
    r.账户 = a;
    外置账户 e = 外置账户_取自(a);
    外置令牌检查 check = 外置_检查令牌(e, env.限制);
    if (check.状态 == 外置令牌状态::需重新登录) {
        r.错误 = check.错误;
        r.需重新登录 = true;
    } else if (check.状态 == 外置令牌状态::已刷新) {
        r.账户 = 更新为(a, 账户_取自外置(e));
        r.已更新 = true;
    }
    return r;
}

}  // namespace

刷新结果 账户_刷新(const 账户& a, const 刷新环境& env) {
    switch (a.类别) {
        case 账户类别::微软:
            return 微软_刷新(a, env);
        case 账户类别::外置:
            return 外置_刷新(a, env);
        case 账户类别::离线:
        case 账户类别::正版:
        case 账户类别::统一登录:
            break;
    }
    刷新结果 r;
    r.账户 = a;
    return r;
}

刷新结果 刷新已存账户(const std::string& 文件, const std::string& 标识, const 刷新环境& env) {
    刷新结果 r;
    修改结果 m = 账户列表_修改(文件, [&](账户文件& f) -> std::string {
        auto it = std::find_if(f.账户表.begin(), f.账户表.end(),
                               [&](const 账户& a) { return a.标识 == 标识; });
        if (it == f.账户表.end()) return "没有标识为 " + 标识 + " 的账户。";
        r = 账户_刷新(*it, env);
        if (r.已更新) *it = r.账户;
        return {};
    });
    if (!m.错误.empty()) r.错误 = m.错误;
    return r;
}

}  // namespace orv::accounts
