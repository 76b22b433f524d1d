// Log-in to an external Yggdrasil server and the token check before a launch, through the
// Yggdrasil client of auth/. An account's tokens go to its own API root and to no other address.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/external_server.h"
#include "auth/yggdrasil.h"

namespace orv::accounts {

struct 外置账户 {
    std::string API根;       // the server that issued the tokens (ends in '/')
    std::string 服务器名称;  // as its metadata names it
    std::string 用户名;      // the e-mail or name the player logged in with
    std::string 访问令牌, 客户端令牌;
    std::string 档案标识, 档案名称;  // the profile played
};

// Asked when the server offers several profiles: the index of the chosen one, or nothing when
// the player chose none.
using 档案选择 = std::function<std::optional<size_t>(const auth::角色档案表&)>;

struct 外置登录结果 {
    std::optional<外置账户> 账户;
    std::string 错误;  // for the player; empty on success
};

// "authenticate" at the server's "authserver/" with the player's e-mail or name and password.
// With several profiles `选择` picks one, and a renewal binds the token to it. The password is
// sent once and kept nowhere. Blocking (network).
外置登录结果 外置_登录(const 外置服务器& 服务器, std::string_view 用户名, std::string_view 密码,
                       const 档案选择& 选择, const auth::HTTP限制& 限制);

// The profile of `档案` whose name is `名称` (letters compared without case), for a profile
// given on the command line.
std::optional<size_t> 外置_按名称选择(const auth::角色档案表& 档案, std::string_view 名称);

enum class 外置令牌状态 {
    有效,        // validated (or the server could not be reached: the token is no worse)
    已刷新,      // the account holds the renewed tokens; the caller stores them
    需重新登录,  // the server refused the token and its renewal
};

struct 外置令牌检查 {
    外置令牌状态 状态 = 外置令牌状态::有效;
    std::string 错误;  // for the player, with 需重新登录
};

// Before a launch: "validate", and "refresh" when the server no longer takes the token.
外置令牌检查 外置_检查令牌(外置账户& 账户, const auth::HTTP限制& 限制);

}  // namespace orv::accounts
