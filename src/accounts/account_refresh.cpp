#include "accounts/account_refresh.h"

#include <algorithm>

#include "accounts/account_list.h"

namespace orv::accounts {

刷新结果 账户_刷新(const 账户& a, const 刷新环境&) {
    刷新结果 r;
    r.账户 = a;
    switch (a.类别) {
        case 账户类别::离线:
        case 账户类别::正版:
        case 账户类别::统一登录:
        case 账户类别::微软:
        case 账户类别::外置:
            break;
    }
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
