// What a launch with an external account puts in front of the other JVM options: the agent with
// the account's API root, and the server's metadata handed over so the agent need not fetch it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "accounts/external_login.h"
#include "support/endpoints.h"

namespace orv::accounts {

// -javaagent:<jar>=<API root> and -Dauthlibinjector.yggdrasil.prefetched=<Base64 of the
// metadata>; the second is left out when there is no metadata.
std::vector<std::string> 外置_JVM参数(const 外置账户& 账户, std::string_view 代理jar,
                                      std::string_view 元数据);

struct 外置启动准备 {
    std::vector<std::string> JVM参数;  // to put in front of the other JVM options
    std::string 错误;                  // the launch stops with this message
    std::string 提示;                  // the launch goes on; the player learns this
};

// Before a launch with `账户`, whose token the account list's renewal has checked: the agent
// ready and checked, the metadata read afresh from the account's own server. Blocking (network).
外置启动准备 外置_准备启动(const 外置账户& 账户, const std::string& 游戏目录,
                           const support::Endpoints& 端点, const auth::HTTP限制& 限制);

}  // namespace orv::accounts
