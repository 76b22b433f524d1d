// The log-in of `account add external ADDRESS --user NAME [--profile NAME]`: the external
// Yggdrasil server read from its address, then the log-in to it. The password is read from the
// terminal without echo, or as the first line of standard input when that is not a terminal;
// it is never an argument.
#pragma once
#include <optional>
#include <string>

#include "accounts/external_login.h"
#include "auth/http_request.h"

namespace orv::cli {

struct 外置添加参数 {
    std::string 地址;    // the skin site's front page or its API root
    std::string 用户名;  // e-mail or name at that server
    std::string 档案名;  // the profile to play, when the server offers several; empty: ask
};

// The logged-in account for the account list to keep; nothing after the message on stderr
// (`状态` then holds the exit status). Progress goes to stderr.
std::optional<accounts::外置账户> 添加外置账户(const 外置添加参数& 参数, const auth::HTTP限制& 限制,
                                               int& 状态);

}  // namespace orv::cli
