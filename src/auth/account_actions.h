// The settings window's account routines: log-in test, log-out, clearing both accounts, the
// account page and the account-area layouts. Each takes the form and the account values and
// returns the result for the window to apply; log-in and log-out block for their exchange
// with the service (run them on a worker, see account_worker.h) and give up at a stop request.
#pragma once
#include <stop_token>
#include <string>

#include "auth/account_form.h"
#include "support/endpoints.h"

namespace orv::auth {

// A unified-login log-in stores its tokens in the settings file; an official log-in only
// checks the credentials. 留在窗口 as the save needs it.
账户结果 账户_登录(const 账户表单& 表单, const 账户状态& 状态, const 账户环境& 环境,
                   std::stop_token 停止 = {});

// Gives the unified-login token up at the service and drops it locally.
账户结果 账户_退出(const 账户表单& 表单, const 账户状态& 状态, const 账户环境& 环境,
                   std::stop_token 停止 = {});

// Drops both accounts: the official flag, the unified-login id and tokens, and the saved
// password file.
账户结果 账户_清除(const 账户表单& 表单, const 账户状态& 状态, const 账户环境& 环境);

// The register / find-password page of the server id in the form, in the browser.
账户结果 账户_打开账户页面(const 账户表单& 表单, const 账户状态& 状态,
                           const support::Endpoints& 端点);

// Layouts after a click on the two account-kind check boxes (the form holds the new tick).
账户结果 账户_正版登录切换(const 账户表单& 表单, const 账户状态& 状态);
账户结果 账户_统一登录切换(const 账户表单& 表单, const 账户状态& 状态);

}  // namespace orv::auth
