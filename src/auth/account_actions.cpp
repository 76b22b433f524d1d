#include "auth/account_actions.h"

#include "auth/unified_login.h"
#include "platform/files.h"
#include "startup/server_binding.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"

namespace orv::auth {
namespace {

constexpr std::string_view kTip = "提示 :";
constexpr std::string_view kUnified = "统一通行证 :";
constexpr std::string_view kBlankLines = "\r\n\r\n";

void show(账户界面& 界面, std::string_view title, 信息框图标 icon, std::string text,
          std::string_view button = "确认") {
    信息框参数 box;
    box.标题 = title;
    box.图标 = icon;
    box.文本 = std::move(text);
    box.按钮 = {std::string(button)};
    界面.信息框(box);
}

// A log-in fails when the server said so or named no usable profile. An empty message (an
// official account that owns no game) still needs words for the box.
std::optional<std::string> login_failure(const std::string& result, const 角色档案表& profiles) {
    bool usable =
        !profiles.empty() && !(profiles.front().名称.empty() && profiles.front().标识.empty() &&
                               profiles.front().访问令牌.empty());
    if (result.empty() && usable) return std::nullopt;
    return result.empty() ? std::string(提示_用户未注册) : result;
}

void show_logged_in(账户界面& 界面) {
    界面.置文本(账户控件::标签EX1, "当前账户");
    界面.置只读(账户控件::编_名字, true);
    界面.置可视(账户控件::编_密码, false);
    界面.置可视(账户控件::标签EX2, false);
    界面.置可视(账户控件::退出账户, true);
}

void show_logged_out(账户界面& 界面) {
    界面.置只读(账户控件::编_名字, false);
    界面.置可视(账户控件::编_密码, true);
    界面.置可视(账户控件::标签EX2, true);
    界面.置可视(账户控件::退出账户, false);
    界面.置文本(账户控件::保存, "登录&保存");
}

int unified_login(共享状态& 状态, 账户界面& 界面, const 认证选项& 选项, const std::string& name,
                  const std::string& password) {
    std::string id = 界面.取文本(账户控件::编_服务器ID);
    if (id.empty()) {
        show(界面, kUnified, 信息框图标::信息, "请输入统一通行证服务器ID。");
        界面.置焦点(账户控件::编_服务器ID);
        return 1;
    }
    角色档案表 profiles;
    std::string result =
        认证_登录(选项, name, password, profiles, 统一登录_登录基址(状态.端点.unified_api, id));
    if (auto failure = login_failure(result, profiles)) {
        show(界面, kTip, 信息框图标::警告, *failure + std::string(kBlankLines));
        return 1;
    }
    const 角色档案& first = profiles.front();
    状态.统一登录启用 = true;
    状态.统一登录ID = id;
    状态.统一登录地址 = 统一登录_API根(状态.端点.unified_api, id);
    状态.TokenA = first.访问令牌;
    状态.TokenC = first.附加;
    状态.UUID = first.标识;
    {
        配置会话 会话(状态.配置文件);
        会话.写(节_统一登录, "启用", 真);
        会话.写(节_统一登录, "TokenA", 状态.TokenA);
        会话.写(节_统一登录, "TokenC", 状态.TokenC);
        会话.写(节_统一登录, "UUID", 状态.UUID);
        统一登录_绑定当前服务器(会话, 状态.端点);
    }
    show_logged_in(界面);
    // With "登录&保存" the save that follows closes the window; no box in between.
    if (界面.取文本(账户控件::保存) == "保存")
        show(界面, kTip, 信息框图标::信息, first.名称 + " 登录成功！\r\n");
    return 0;
}

int official_login(账户界面& 界面, const 认证选项& 选项, const std::string& name,
                   const std::string& password) {
    角色档案表 profiles;
    std::string result = 认证_登录(选项, name, password, profiles);
    if (auto failure = login_failure(result, profiles)) {
        show(界面, kTip, 信息框图标::警告, *failure + std::string(kBlankLines));
        return 1;
    }
    show(界面, kTip, 信息框图标::信息, profiles.front().名称 + " 登录成功！\r\n");
    return 0;
}

}  // namespace

bool 统一登录_已登录(const 共享状态& 状态) {
    return !状态.统一登录ID.empty() && !状态.TokenA.empty() && !状态.TokenC.empty();
}

int 账户_登录(共享状态& 状态, 账户界面& 界面, const 认证选项& 选项) {
    if (界面.是否只读(账户控件::编_名字)) {
        show(界面, kTip, 信息框图标::警告, "您已经登录了！");
        return 0;
    }
    if (界面.是否只读(账户控件::编_密码)) {
        show(界面, kTip, 信息框图标::警告, "未选择正版登录或统一通行证！");
        return 0;
    }
    std::string name = 界面.取文本(账户控件::编_名字);
    std::string password = 界面.取文本(账户控件::编_密码);
    if (name.empty() || password.empty()) {
        show(界面, kTip, 信息框图标::信息, name.empty() ? "请输入账户名称。" : "请输入账户密码。");
        界面.置焦点(name.empty() ? 账户控件::编_名字 : 账户控件::编_密码);
        return 1;
    }
    if (界面.是否选中(账户控件::选_统一登录))
        return unified_login(状态, 界面, 选项, name, password);
    return official_login(界面, 选项, name, password);
}

void 账户_退出(共享状态& 状态, 账户界面& 界面, const 认证选项& 选项) {
    std::string base = 统一登录_账户地址(状态);
    // Tokens never go to a server that did not issue them: such a log-out only drops them here.
    if (统一登录_服务器不符(状态.配置文件, 状态.端点)) base.clear();
    std::string result = base.empty() ? std::string(提示_退出成功)
                                      : 认证_注销令牌(选项, 状态.TokenA, 状态.TokenC, base);
    if (result != 提示_退出成功) {
        show(界面, kUnified, 信息框图标::警告, result + std::string(kBlankLines), "确定");
        return;
    }
    show_logged_out(界面);
    状态.TokenA.clear();
    状态.TokenC.clear();
    写配置(状态.配置文件, 节_统一登录, "TokenA", "");
    写配置(状态.配置文件, 节_统一登录, "TokenC", "");
    show(界面, kUnified, 信息框图标::信息, "账户已退出。\r\n\r\n", "确定");
}

void 账户_清除(共享状态& 状态, 账户界面& 界面) {
    状态.是否正版登陆 = std::string(假);
    界面.置选中(账户控件::选_正版登录, false);
    账户_正版登录切换(状态, 界面);
    状态.统一登录启用 = false;
    状态.TokenA.clear();
    状态.TokenC.clear();
    写配置(状态.配置文件, 节_统一登录, "启用", 假);
    for (const char* key : {"ID", "TokenA", "TokenC"}) 写配置(状态.配置文件, 节_统一登录, key, "");
    界面.置选中(账户控件::选_统一登录, false);
    账户_统一登录切换(状态, 界面);
    platform::remove_file(platform::join_path(状态.游戏目录, "vrn.dat"));
    show(界面, kTip, 信息框图标::信息, "删除成功！");
}

void 账户_打开账户页面(const 共享状态& 状态, 账户界面& 界面) {
    std::string id = 界面.取文本(账户控件::编_服务器ID);
    if (id.empty()) {
        show(界面, kTip, 信息框图标::信息, "请填写统一通行证服务器ID！");
        return;
    }
    界面.打开网页(统一登录_账户页面(状态.端点.unified_web, id));
}

}  // namespace orv::auth
