#include "auth/unified_login.h"
#include "startup/crash_stack.h"
#include "startup/server_binding.h"
#include "startup/token_protection.h"

namespace orv::auth {
namespace {

信息框参数 warning(std::string text) {
    信息框参数 box;
    box.标题 = "统一通行证 :";
    box.图标 = 信息框图标::警告;
    box.文本 = std::move(text);
    box.按钮 = {"确认"};
    return box;
}

void store_tokens(const 账户状态& 账户, 设置会话& 会话) {
    会话.置(开关键::统一登录启用, true);
    会话.置(文本键::TokenA, 账户.TokenA);
    会话.置(文本键::TokenC, 账户.TokenC);
    会话.置(文本键::UUID, 账户.UUID);
}

// A token still in the clear from an older file is written back protected once it has
// passed a check.
void protect_clear_tokens(const 账户状态& 账户, const 设置& 配置) {
    设置会话 会话(配置);
    for (auto [key, value] :
         {std::pair{文本键::TokenA, &账户.TokenA}, std::pair{文本键::TokenC, &账户.TokenC}}) {
        std::string stored = 会话.存储值(key);
        if (!stored.empty() && !令牌_已保护(stored) && stored == *value) 会话.置(key, *value);
    }
}

enum class 延长 { 已延长, 无法连接, 失败 };

// Runs under the settings lock, so two launches never renew the same token: the second one
// finds the token the first stored (its own is spent by then) and plays with that.
延长 renew(账户状态& 账户, 设置会话& 会话, const 认证选项& 选项, const std::string& base) {
    std::string stored = 会话.取(文本键::TokenA);
    if (!stored.empty() && stored != 账户.TokenA) {
        账户.TokenA = stored;
        账户.TokenC = 会话.取(文本键::TokenC);
        账户.UUID = 会话.取(文本键::UUID);
        return 延长::已延长;
    }
    std::string access = 账户.TokenA;
    std::string client = 账户.TokenC;
    角色档案表 profiles;
    std::string result = 认证_刷新令牌(选项, access, client, base, profiles);
    // An outage never logs the player out: the stored token stays and the launch goes on.
    if (result == 提示_网络错误) return 延长::无法连接;
    if (!result.empty() || !档案_可用(profiles)) return 延长::失败;
    账户.TokenA = profiles.front().访问令牌;
    账户.TokenC = profiles.front().附加;
    账户.UUID = profiles.front().标识;
    store_tokens(账户, 会话);
    return 延长::已延长;
}

// The profile id stays in the file: only the tokens are dropped.
void drop_tokens(账户状态& 账户, 设置会话& 会话) {
    账户.TokenA.clear();
    账户.TokenC.clear();
    账户.UUID.clear();
    会话.置(文本键::TokenA, "");
    会话.置(文本键::TokenC, "");
}

}  // namespace

令牌检查结果 统一登录_令牌检查(账户状态& 账户, const 账户环境& 环境, std::string_view 版本,
                               令牌检查界面& 界面) {
    ORV_例程("统一通行证", "统一登录_令牌检查");
    界面.置进度("统一通行证");
    // Before anything goes out, the agent's download included: both addresses must be the
    // ones the tokens came from.
    if (auto message = 统一登录_服务器不符(环境.配置, 环境.端点)) {
        界面.置进度("服务器不符");
        界面.信息框(warning(*message));
        界面.重新登录();
        return 令牌检查结果::令牌失效;
    }
    const std::stop_token& 停止 = 环境.认证.限制.停止;
    if (停止.stop_requested()) return 令牌检查结果::已停止;
    bool agent = 统一登录_补全文件(环境.游戏目录, 环境.端点.unified_web, 版本);
    if (停止.stop_requested()) return 令牌检查结果::已停止;
    if (!agent) {
        界面.信息框(
            warning("统一通行证启动所需文件 nide8auth.jar "
                    "自动补全失败。无法使用统一通行证启动。\r\n\r\n"));
        return 令牌检查结果::缺少文件;
    }
    界面.置进度("联系登录服务器");
    // Without a server for the account there is nothing to check against: log in again.
    std::string base = 统一登录_账户地址(账户, 环境.端点.unified_api);
    bool valid = !base.empty() && 认证_验证令牌(环境.认证, 账户.TokenA, 账户.TokenC, base).empty();
    // A stop during the request may read as an unreachable service: no verdict either way.
    if (停止.stop_requested()) return 令牌检查结果::已停止;
    if (valid) {
        protect_clear_tokens(账户, 环境.配置);
        界面.置进度("登录成功");
        return 令牌检查结果::继续;
    }
    界面.置进度("令牌失效延长");
    延长 outcome = 延长::失败;
    {
        // The lock is let go before any message box waits for the player.
        设置会话 会话(环境.配置);
        if (!base.empty()) outcome = renew(账户, 会话, 环境.认证, base);
        if (outcome == 延长::失败) drop_tokens(账户, 会话);
    }
    if (outcome != 延长::失败) return 令牌检查结果::继续;
    if (停止.stop_requested()) return 令牌检查结果::已停止;
    界面.置进度("令牌失效");
    界面.信息框(warning("登录令牌已失效，请使用密码重新登录统一通行证。"));
    界面.重新登录();
    return 令牌检查结果::令牌失效;
}

}  // namespace orv::auth
