// The account values a routine of this library reads and changes, as a value taken from the
// shared state and put back by its owner on its own thread, and what the routines need to
// reach the settings, the saved password and the servers.
#pragma once
#include <string>

#include "auth/yggdrasil.h"
#include "startup/settings.h"
#include "support/endpoints.h"

namespace orv {
struct 共享状态;
}

namespace orv::auth {

struct 账户状态 {
    bool 是否正版登陆 = false;
    std::string 正版密码;
    bool 统一登录启用 = false;
    std::string 统一登录ID;
    std::string 统一登录地址;  // API root the tokens belong to
    std::string TokenA;
    std::string TokenC;
    std::string UUID;

    bool operator==(const 账户状态&) const = default;
};

struct 账户环境 {
    设置 配置;
    std::string 游戏目录;  // holds the saved password "vrn.dat" and the agent file
    support::Endpoints 端点;
    认证选项 认证;  // its stop token is the caller's to set
};

账户环境 账户环境_取自(const 共享状态& 状态);
账户状态 账户状态_取自(const 共享状态& 状态);
void 账户状态_应用(共享状态& 状态, const 账户状态& 账户);

// Logged in: server id and both tokens present.
bool 统一登录_已登录(const 账户状态& 状态);

}  // namespace orv::auth
