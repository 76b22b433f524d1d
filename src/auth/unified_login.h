// The unified-login (nide8auth) account outside the settings window: its addresses, the agent
// file, the launch-time token check, the agent and auto-join arguments and the metadata document.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auth/account_state.h"
#include "support/message_box.h"

namespace orv {
struct 共享状态;
}

namespace orv::auth {

// Addresses derived from a server id (the id is percent-encoded, so it stays one path segment).
std::string 统一登录_API根(std::string_view 统一登录接口, std::string_view ID);  // ends in '/'
std::string 统一登录_登录基址(std::string_view 统一登录接口,
                              std::string_view ID);  // ".../authserver/"
std::string 统一登录_账户页面(std::string_view 统一登录网站, std::string_view ID);
std::string 统一登录_代理文件地址(std::string_view 统一登录网站);

// The API root the stored account's tokens belong to: 统一登录地址, else derived from
// 统一登录ID; empty when neither is known, so a token is never sent to another server.
std::string 统一登录_账户地址(const 账户状态& 账户, std::string_view 统一登录接口);

// 游戏目录 + "/nide8auth.jar", the copy the game is started with.
std::string 统一登录_代理文件路径(std::string_view 游戏目录);

// True when an agent file is available: the game folder's copy (fetched from {unified-web} when
// missing) or the version's own copy. A download that is empty or not a zip archive (an error
// page) is not written and counts as missing.
bool 统一登录_补全文件(const std::string& 游戏目录, std::string_view 统一登录网站,
                       std::string_view 版本名);

// What the launch thread's main window offers the token check.
struct 令牌检查界面 : 信息框接口 {
    virtual void 置进度(std::string_view 文本) = 0;  // the main window's progress label
    // The token is gone: start button "重新启动" and enabled, progress label hidden, and the
    // settings window opened as the main window's settings button opens it (modal).
    virtual void 重新登录() = 0;
};

enum class 令牌检查结果 {
    继续,      // tokens valid or renewed: launch with TokenA / UUID and the agent arguments
    缺少文件,  // message shown; the launch thread takes its failure ending
    令牌失效,  // message shown, window reset and settings opened; the launch thread just ends
};

// Run on the launch thread for a unified-login account after the Java check, for the version
// 版本. Reads and renews 账户's TokenA / TokenC / UUID (the caller puts them back into the
// shared state), writes the renewed or dropped tokens to the settings, shows progress and
// messages through 界面. Blocking (network); a stop request through 环境.认证 ends a request
// as an unreachable service would.
// Nothing is sent (the agent file is not fetched either) when the current unified-login
// addresses are not the ones that issued the tokens: the player is asked to log in for that
// server (令牌失效, tokens kept). A renewal holds the settings lock and first re-reads the
// stored token, so a token another launch renewed meanwhile is used, not renewed again; an
// unreachable service keeps the token and the launch goes on.
令牌检查结果 统一登录_令牌检查(账户状态& 账户, const 账户环境& 环境, std::string_view 版本,
                               令牌检查界面& 界面);

// The agent options in front of the default JVM arguments, as one display text:
// -javaagent:"<game folder>/nide8auth.jar"=<id> -Dnide8auth.client=true  (trailing blank)
std::string 统一登录_代理参数文本(const 共享状态& 状态);
// The same as separate arguments for the process start (no quotes needed there).
std::vector<std::string> 统一登录_代理参数表(const 共享状态& 状态);

// "--server host --port port" for a server address "host[:port]" (port 25565 when none);
// nothing when the address is empty or could carry more than a host and a port.
std::optional<std::string> 统一登录_自动进服参数(std::string_view 服务器地址);

// The save handler's auto-join step: with the account in use, 自动进服 ticked and a usable
// server address, writes "autoserver" and "auto" = "真"; otherwise "auto" = "假".
void 统一登录_保存自动进服(const 设置& 配置, bool 统一登录启用, std::string_view 服务器地址,
                           bool 自动进服);

struct 统一登录元数据 {
    std::string 服务器名称;  // "meta.serverName"
    std::string 服务器地址;  // "meta.serverIP"
};

// Nothing when the text is not a JSON document.
std::optional<统一登录元数据> 统一登录_解析元数据(std::string_view 文本);

// Fetches the metadata at the API root and writes "ServerIP"; the caller puts the name and
// address into the shared state. A failed fetch or a text that is not JSON writes nothing.
std::optional<统一登录元数据> 统一登录_读取元数据(std::string_view API根, const 设置& 配置);

}  // namespace orv::auth
