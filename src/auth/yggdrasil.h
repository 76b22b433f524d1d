// The four Yggdrasil operations against the official authentication server ({official-auth})
// or a unified-login server whose base the caller passes. Each returns a result text: empty on
// success ("退出成功" for 认证_注销令牌), otherwise the finished message for the user.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "auth/http_request.h"

namespace orv {
struct 共享状态;
}

namespace orv::auth {

struct 角色档案 {
    std::string 名称;
    std::string 标识;
    std::string 访问令牌;
    // Unified-login server: the client token. Official server: the user-properties text
    // ({"name":["value"]}), or empty.
    std::string 附加;
};
using 角色档案表 = std::vector<角色档案>;

// A reply names a profile to play with: the first one has a name, an id or a token.
bool 档案_可用(const 角色档案表& 档案);

inline constexpr std::string_view 提示_网络错误 =
    "未知错误或服务器无响应，请检查您的网络连接是否正常。";
inline constexpr std::string_view 提示_用户未注册 = "用户未注册";
inline constexpr std::string_view 提示_延长令牌失败 = "延长令牌失败";
inline constexpr std::string_view 提示_退出成功 = "退出成功";

// Where the official server is and how long a request may take.
struct 认证选项 {
    std::string 官方地址;  // {official-auth}, no trailing '/'
    HTTP限制 限制;
};

认证选项 认证选项_取自(const 共享状态& 状态);

// 服务器基址 empty: the official server. Otherwise a unified-login base ending in '/': the
// log-in base for 认证_登录 (".../authserver/"), the API root for the three others.
// A successful call replaces 档案; a failed one leaves it as passed in. A service that cannot
// be reached (no reply, or a 5xx from it or a proxy) is no judgement on a token: validation
// counts it as success, renewal returns 提示_网络错误. A unified-login log-in whose reply names
// profiles but no access token fails with 提示_网络错误.
std::string 认证_登录(const 认证选项& 选项, std::string_view 用户名, std::string_view 密码,
                      角色档案表& 档案, std::string_view 服务器基址 = {});
std::string 认证_验证令牌(const 认证选项& 选项, std::string_view 访问令牌,
                          std::string_view 客户端令牌, std::string_view 服务器基址 = {});
// A unified-login server's renewal puts the new tokens into 访问令牌 and 客户端令牌. With
// 选定档案 the renewal also binds the token to that profile (one of a log-in's
// "availableProfiles"), as the protocol asks of a player who owns several.
std::string 认证_刷新令牌(const 认证选项& 选项, std::string& 访问令牌, std::string& 客户端令牌,
                          std::string_view 服务器基址, 角色档案表& 档案,
                          const 角色档案* 选定档案 = nullptr);
std::string 认证_注销令牌(const 认证选项& 选项, std::string_view 访问令牌,
                          std::string_view 客户端令牌, std::string_view 服务器基址 = {});

}  // namespace orv::auth
