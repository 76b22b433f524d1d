// The settings window's account routines: log-in test, log-out, clearing both accounts, the
// account page and the account-area layouts. They run on the UI thread; the network calls
// block it for the exchange, as the window's log-in buttons always have.
#pragma once
#include "auth/account_port.h"
#include "auth/yggdrasil.h"

namespace orv {
struct 共享状态;
}

namespace orv::auth {

// 1: the user must stay in the window (an input is missing or the log-in failed);
// 0: logged in, or nothing to do. A unified-login log-in stores its tokens in 状态 and in the
// settings file 状态.配置文件; an official log-in only checks the credentials.
int 账户_登录(共享状态& 状态, 账户界面& 界面, const 认证选项& 选项);

// Gives the unified-login token up at the service and drops it locally.
void 账户_退出(共享状态& 状态, 账户界面& 界面, const 认证选项& 选项);

// Drops both accounts: the official flag, the unified-login id and tokens, and the saved
// password file.
void 账户_清除(共享状态& 状态, 账户界面& 界面);

// The register / find-password page of the server id in the box, in the browser.
void 账户_打开账户页面(const 共享状态& 状态, 账户界面& 界面);

// Layouts after a click on the two account-kind check boxes (the boxes hold the new state).
void 账户_正版登录切换(共享状态& 状态, 账户界面& 界面);
void 账户_统一登录切换(const 共享状态& 状态, 账户界面& 界面);

// Logged in: server id and both tokens present.
bool 统一登录_已登录(const 共享状态& 状态);

}  // namespace orv::auth
