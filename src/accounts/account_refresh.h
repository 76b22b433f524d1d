// Renewing a stored account's tokens before a launch (and on `account refresh`). Each kind
// that can renew brings its own refresher; the others come back unchanged.
#pragma once
#include <string>

#include "accounts/account.h"
#include "auth/http_request.h"
#include "support/endpoints.h"

namespace orv::accounts {

struct 刷新环境 {
    support::Endpoints 端点;
    auth::HTTP限制 限制;  // its stop token ends every request at once
};

struct 刷新结果 {
    accounts::账户 账户;
    std::string 错误;         // empty: the account may be used as it is now
    bool 已更新 = false;      // new tokens came and were stored
    bool 需重新登录 = false;  // the service refused: the stored tokens are no good any more
};

// The kind's refresher on this account; the account unchanged for a kind without one.
刷新结果 账户_刷新(const 账户& a, const 刷新环境& env);

// The stored account with this id, refreshed under the list's lock: it is read again first,
// so a renewal made by another process meanwhile is used rather than repeated, and a renewed
// account is written back before the lock is let go. An error when the id is not stored.
刷新结果 刷新已存账户(const std::string& 文件, const std::string& 标识, const 刷新环境& env);

}  // namespace orv::accounts
