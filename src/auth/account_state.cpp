/*
 * Copies the account fields between the program's shared state and a detached value, and gathers
 * the environment the account routines need.
 */
#include "auth/account_state.h"

#include "startup/shared_state.h"

namespace orv::auth {

bool 统一登录_已登录(const 账户状态& 状态) {
    return !状态.统一登录ID.empty() && !状态.TokenA.empty() && !状态.TokenC.empty();
}

账户环境 账户环境_取自(const 共享状态& 状态) {
    return {设置(状态.配置文件), 状态.游戏目录, 状态.端点, 认证选项_取自(状态)};
}

账户状态 账户状态_取自(const 共享状态& 状态) {
    // Filled by position: the order must follow the fields of 账户状态, and swapped strings would
    // still compile.
    return {状态.是否正版登陆, 状态.正版密码, 状态.统一登录启用, 状态.统一登录ID,
            状态.统一登录地址, 状态.TokenA,   状态.TokenC,       状态.UUID};
}

void 账户状态_应用(共享状态& 状态, const 账户状态& 账户) {
    状态.是否正版登陆 = 账户.是否正版登陆;
    状态.正版密码 = 账户.正版密码;
    状态.统一登录启用 = 账户.统一登录启用;
    状态.统一登录ID = 账户.统一登录ID;
    状态.统一登录地址 = 账户.统一登录地址;
    状态.TokenA = 账户.TokenA;
    状态.TokenC = 账户.TokenC;
    状态.UUID = 账户.UUID;
}

}  // namespace orv::auth
