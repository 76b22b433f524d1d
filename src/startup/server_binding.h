// The server a stored secret belongs to. Unified-login tokens are bound to the unified-login
// addresses that issued them, the saved password to the official server it was saved for; a
// secret is never sent to another address, so an "endpoints.ini" shipped with a modpack (or a
// build with other defaults) cannot collect a player's credentials. A settings file from before
// the binding adopts the addresses in effect at its first check.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "support/endpoints.h"

namespace orv {

class 设置;
class 设置会话;

inline constexpr std::string_view 键_令牌服务器 = "TokenServer";  // nide8auth: {unified-api}
inline constexpr std::string_view 键_代理服务器 = "AgentServer";  // nide8auth: {unified-web}
inline constexpr std::string_view 键_正版服务器 = "正版服务器";   // dedevodived: {official-auth}

// Records the current unified-login addresses as the ones the stored tokens came from (a
// log-in); inside a session when the caller holds one.
void 统一登录_绑定当前服务器(设置会话& 会话, const support::Endpoints& 端点);

// Records the current official server as the one the saved password is for (saving it).
void 正版登录_绑定当前服务器(const 设置& 配置, const support::Endpoints& 端点);

// Nothing when the stored tokens (and the agent file's source) belong to the current
// unified-login addresses; otherwise the message asking for a log-in on the current server.
std::optional<std::string> 统一登录_服务器不符(const 设置& 配置, const support::Endpoints& 端点);

// The same for the saved password of the official account.
std::optional<std::string> 正版登录_服务器不符(const 设置& 配置, const support::Endpoints& 端点);

}  // namespace orv
