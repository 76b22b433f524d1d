#include <algorithm>
#include <cctype>

#include "auth/unified_login.h"

namespace orv::auth {
namespace {

// The address comes from the server's metadata and ends up among the game's arguments: it may
// only hold a host name (or address) and a port, never a blank that would start an argument.
bool is_host(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
}

bool is_port(std::string_view text) {
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::optional<std::string> 统一登录_自动进服参数(std::string_view 服务器地址) {
    std::string_view host = 服务器地址.substr(0, 服务器地址.find(':'));
    std::string_view port = "25565";
    if (size_t colon = 服务器地址.find(':'); colon != std::string_view::npos) {
        port = 服务器地址.substr(colon + 1);
        port = port.substr(0, port.find(':'));
    }
    if (!is_host(host) || !is_port(port)) return std::nullopt;
    return "--server " + std::string(host) + " --port " + std::string(port);
}

void 统一登录_保存自动进服(const 设置& 配置, bool 统一登录启用, std::string_view 服务器地址,
                           bool 自动进服) {
    std::optional<std::string> arguments;
    if (统一登录启用 && 自动进服) arguments = 统一登录_自动进服参数(服务器地址);
    if (arguments) 配置.置(文本键::自动进服参数, *arguments);
    配置.置(开关键::自动进服, arguments.has_value());
}

}  // namespace orv::auth
