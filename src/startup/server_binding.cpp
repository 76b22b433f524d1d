/*
 * Records in the settings file which server addresses a stored secret was made for, and compares
 * that record with the current endpoints. The bind functions overwrite the record. The check
 * functions work inside one 设置会话, so an empty record is filled and compared under a single lock
 * hold and then counts as a match.
 */
#include "startup/server_binding.h"

#include "startup/settings.h"

namespace orv {
namespace {

// The bound address of a key; a file without one adopts the current address now.
std::string bound(设置会话& 会话, 文本键 键, const std::string& current) {
    std::string stored = 会话.取(键);
    if (!stored.empty()) return stored;
    会话.置(键, current);
    return current;
}

}  // namespace

void 统一登录_绑定当前服务器(设置会话& 会话, const support::Endpoints& 端点) {
    会话.置(文本键::令牌服务器, 端点.unified_api);
    会话.置(文本键::代理服务器, 端点.unified_web);
}

void 正版登录_绑定当前服务器(const 设置& 配置, const support::Endpoints& 端点) {
    配置.置(文本键::正版服务器, 端点.official_auth);
}

std::optional<std::string> 统一登录_服务器不符(const 设置& 配置, const support::Endpoints& 端点) {
    设置会话 会话(配置);
    std::string api = bound(会话, 文本键::令牌服务器, 端点.unified_api);
    std::string web = bound(会话, 文本键::代理服务器, 端点.unified_web);
    if (api == 端点.unified_api && web == 端点.unified_web) return std::nullopt;
    // One pair is named in the message: if only the web address differs, both texts are web
    // addresses; if both differ, the unified_api pair is shown.
    std::string was = api == 端点.unified_api ? web : api;
    std::string now = api == 端点.unified_api ? 端点.unified_web : 端点.unified_api;
    return "当前设置的统一通行证服务器（" + now + "）不是签发登录令牌的服务器（" + was +
           "）。为保护您的账户，令牌不会发送给其他服务器。\r\n请在设置中重新登录该服务器的统一"
           "通行证。";
}

std::optional<std::string> 正版登录_服务器不符(const 设置& 配置, const support::Endpoints& 端点) {
    设置会话 会话(配置);
    std::string server = bound(会话, 文本键::正版服务器, 端点.official_auth);
    if (server == 端点.official_auth) return std::nullopt;
    return "当前设置的正版登录服务器（" + 端点.official_auth + "）不是保存密码时的服务器（" +
           server +
           "）。为保护您的账户，密码不会发送给其他服务器。\r\n请在设置中为该服务器重新"
           "输入正版密码并保存。";
}

}  // namespace orv
