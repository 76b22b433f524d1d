/*
 * Builds the unified-login addresses, the agent's path and its JVM options by joining strings. The
 * log-in base extends the API root, and both option forms take the jar path from the same helper,
 * so they name the same file. The service and site addresses must come without a trailing slash,
 * since one is added here.
 */
#include "auth/unified_login.h"
#include "platform/files.h"
#include "startup/shared_state.h"
#include "support/url_segment.h"

namespace orv::auth {

std::string 统一登录_API根(std::string_view 统一登录接口, std::string_view ID) {
    return std::string(统一登录接口) + "/" + 网址_转义路径段(ID) + "/";
}

std::string 统一登录_登录基址(std::string_view 统一登录接口, std::string_view ID) {
    return 统一登录_API根(统一登录接口, ID) + "authserver/";
}

std::string 统一登录_账户页面(std::string_view 统一登录网站, std::string_view ID) {
    return std::string(统一登录网站) + "/" + 网址_转义路径段(ID) + "/loginreg";
}

std::string 统一登录_代理文件地址(std::string_view 统一登录网站) {
    return std::string(统一登录网站) + "/index/jar";
}

std::string 统一登录_账户地址(const 账户状态& 账户, std::string_view 统一登录接口) {
    // The stored address wins even when the current service address and id would give a different
    // one.
    if (!账户.统一登录地址.empty()) return 账户.统一登录地址;
    if (账户.统一登录ID.empty()) return {};
    return 统一登录_API根(统一登录接口, 账户.统一登录ID);
}

std::string 统一登录_代理文件路径(std::string_view 游戏目录) {
    return platform::join_path(std::string(游戏目录), "nide8auth.jar");
}

std::string 统一登录_代理参数文本(const 共享状态& 状态) {
    return "-javaagent:\"" + 统一登录_代理文件路径(状态.游戏目录) + "\"=" + 状态.统一登录ID +
           " -Dnide8auth.client=true ";
}

std::vector<std::string> 统一登录_代理参数表(const 共享状态& 状态) {
    return {"-javaagent:" + 统一登录_代理文件路径(状态.游戏目录) + "=" + 状态.统一登录ID,
            "-Dnide8auth.client=true"};
}

}  // namespace orv::auth
