#include "auth/unified_login.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"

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

void store_tokens(共享状态& 状态, const std::string& 配置文件) {
    写配置(配置文件, 节_统一登录, "启用", 真);
    写配置(配置文件, 节_统一登录, "TokenA", 状态.TokenA);
    写配置(配置文件, 节_统一登录, "TokenC", 状态.TokenC);
    写配置(配置文件, 节_统一登录, "UUID", 状态.UUID);
}

bool renew(共享状态& 状态, const std::string& 配置文件, const 认证选项& 选项,
           const std::string& base) {
    std::string access = 状态.TokenA;
    std::string client = 状态.TokenC;
    角色档案表 profiles;
    if (!认证_刷新令牌(选项, access, client, base, profiles).empty() || profiles.empty())
        return false;
    状态.TokenA = profiles.front().访问令牌;
    状态.TokenC = profiles.front().附加;
    状态.UUID = profiles.front().标识;
    store_tokens(状态, 配置文件);
    return true;
}

// The profile id stays in the file: only the tokens are dropped.
void drop_tokens(共享状态& 状态, const std::string& 配置文件) {
    状态.TokenA.clear();
    状态.TokenC.clear();
    状态.UUID.clear();
    写配置(配置文件, 节_统一登录, "TokenA", "");
    写配置(配置文件, 节_统一登录, "TokenC", "");
}

}  // namespace

令牌检查结果 统一登录_令牌检查(共享状态& 状态, const std::string& 配置文件, 令牌检查界面& 界面,
                               const 认证选项& 选项) {
    界面.置进度("统一通行证");
    if (!统一登录_补全文件(状态, 状态.当前版本)) {
        界面.信息框(
            warning("统一通行证启动所需文件 nide8auth.jar "
                    "自动补全失败。无法使用统一通行证启动。\r\n\r\n"));
        return 令牌检查结果::缺少文件;
    }
    界面.置进度("联系登录服务器");
    // Without a server for the account there is nothing to check against: log in again.
    std::string base = 统一登录_账户地址(状态);
    if (!base.empty() && 认证_验证令牌(选项, 状态.TokenA, 状态.TokenC, base).empty()) {
        界面.置进度("登录成功");
        return 令牌检查结果::继续;
    }
    界面.置进度("令牌失效延长");
    if (!base.empty() && renew(状态, 配置文件, 选项, base)) return 令牌检查结果::继续;
    界面.置进度("令牌失效");
    drop_tokens(状态, 配置文件);
    界面.信息框(warning("登录令牌已失效，请使用密码重新登录统一通行证。"));
    界面.重新登录();
    return 令牌检查结果::令牌失效;
}

}  // namespace orv::auth
