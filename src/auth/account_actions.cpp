/*
 * Works out what the account area must show and hold after a log-in, a log-out, a clearing of the
 * accounts or a request for the account page, and returns it as a value. 账户_登录 turns unusable
 * forms away before any exchange with the service and passes the rest to the unified or the
 * official road. Log-in, log-out and the page request start from an unchanged copy of the form and
 * account, so a refused or failed action returns both as they came. Stored settings change only
 * after the exchange has succeeded or, for a local log-out and a clearing, without one.
 */
#include "auth/account_actions.h"

#include "auth/unified_login.h"
#include "startup/password_file.h"
#include "startup/server_binding.h"

namespace orv::auth {
namespace {

constexpr std::string_view kTip = "提示 :";
constexpr std::string_view kUnified = "统一通行证 :";
constexpr std::string_view kBlankLines = "\r\n\r\n";

信息框参数 box(std::string_view title, 信息框图标 icon, std::string text,
               std::string_view button = "确认") {
    信息框参数 p;
    p.标题 = title;
    p.图标 = icon;
    p.文本 = std::move(text);
    p.按钮 = {std::string(button)};
    return p;
}

// Turns a result into a refusal that holds the window open. Failures that should not hold up a
// save set the message directly instead.
账户结果 stay(账户结果 r, 信息框参数 message, 账户焦点 focus = 账户焦点::不变) {
    r.留在窗口 = true;
    r.信息 = std::move(message);
    r.焦点 = focus;
    return r;
}

// A log-in fails when the server said so or named no usable profile. An empty message (an
// official account that owns no game) still needs words for the box.
std::optional<std::string> login_failure(const std::string& result, const 角色档案表& profiles) {
    if (result.empty() && 档案_可用(profiles)) return std::nullopt;
    return result.empty() ? std::string(提示_用户未注册) : result;
}

// Works on a copy, so the stop token of one action does not stay behind in the shared environment.
认证选项 with_stop(const 认证选项& options, std::stop_token stop) {
    认证选项 o = options;
    o.限制.停止 = std::move(stop);
    return o;
}

// The read-only name set here is also the mark by which 账户_登录 recognises an account that is
// already logged in.
void show_logged_in(账户布局& layout) {
    layout.名字标签 = "当前账户";
    layout.名字只读 = true;
    layout.密码可视 = false;
    layout.密码标签可视 = false;
    layout.退出账户可视 = true;
}

void show_logged_out(账户布局& layout) {
    layout.名字只读 = false;
    layout.密码可视 = true;
    layout.密码标签可视 = true;
    layout.退出账户可视 = false;
    layout.保存文本 = "登录&保存";
}

账户结果 unified_login(账户结果 r, const 账户环境& env, std::stop_token stop) {
    // A reference into the result, not a copy: layout changes made through `r` below are visible
    // here too.
    const 账户表单& form = r.表单;
    if (form.服务器ID.empty())
        return stay(std::move(r), box(kUnified, 信息框图标::信息, "请输入统一通行证服务器ID。"),
                    账户焦点::服务器ID);
    角色档案表 profiles;
    std::string result = 认证_登录(with_stop(env.认证, stop), form.名字, form.密码, profiles,
                                   统一登录_登录基址(env.端点.unified_api, form.服务器ID));
    if (auto failure = login_failure(result, profiles))
        return stay(std::move(r), box(kTip, 信息框图标::警告, *failure + std::string(kBlankLines)));
    // Reached only once 档案_可用 has accepted the list, so a first profile can be taken.
    const 角色档案& first = profiles.front();
    账户状态& account = r.状态;
    account.统一登录启用 = true;
    account.统一登录ID = form.服务器ID;
    account.统一登录地址 = 统一登录_API根(env.端点.unified_api, form.服务器ID);
    account.TokenA = first.访问令牌;
    account.TokenC = first.附加;
    account.UUID = first.标识;
    {
        // The tokens and the server they were issued by are recorded in one session; 账户_退出 relies
        // on that binding before it sends a token anywhere.
        设置会话 session(env.配置);
        session.置(开关键::统一登录启用, true);
        session.置(文本键::TokenA, account.TokenA);
        session.置(文本键::TokenC, account.TokenC);
        session.置(文本键::UUID, account.UUID);
        统一登录_绑定当前服务器(session, env.端点);
    }
    // This leaves the save button's text alone, so the test below still sees the text the form
    // arrived with.
    show_logged_in(r.表单.布局);
    // With "登录&保存" the save that follows closes the window; no box in between.
    if (form.布局.保存文本 == "保存")
        r.信息 = box(kTip, 信息框图标::信息, first.名称 + " 登录成功！\r\n");
    return r;
}

// The profile serves only to name the player in the message; account values, layout and settings
// stay as they were.
账户结果 official_login(账户结果 r, const 账户环境& env, std::stop_token stop) {
    角色档案表 profiles;
    std::string result = 认证_登录(with_stop(env.认证, stop), r.表单.名字, r.表单.密码, profiles);
    if (auto failure = login_failure(result, profiles))
        return stay(std::move(r), box(kTip, 信息框图标::警告, *failure + std::string(kBlankLines)));
    r.信息 = box(kTip, 信息框图标::信息, profiles.front().名称 + " 登录成功！\r\n");
    return r;
}

}  // namespace

账户结果 账户_登录(const 账户表单& 表单, const 账户状态& 状态, const 账户环境& 环境,
                   std::stop_token 停止) {
    账户结果 r = 账户结果::不变(表单, 状态);
    // These first two answers leave 留在窗口 false, unlike the missing name or password below, so they
    // do not stop a save from closing the window.
    if (表单.布局.名字只读) {
        r.信息 = box(kTip, 信息框图标::警告, "您已经登录了！");
        return r;
    }
    if (表单.布局.密码只读) {
        r.信息 = box(kTip, 信息框图标::警告, "未选择正版登录或统一通行证！");
        return r;
    }
    if (表单.名字.empty())
        return stay(std::move(r), box(kTip, 信息框图标::信息, "请输入账户名称。"), 账户焦点::名字);
    if (表单.密码.empty())
        return stay(std::move(r), box(kTip, 信息框图标::信息, "请输入账户密码。"), 账户焦点::密码);
    if (表单.统一登录) return unified_login(std::move(r), 环境, std::move(停止));
    return official_login(std::move(r), 环境, std::move(停止));
}

账户结果 账户_退出(const 账户表单& 表单, const 账户状态& 状态, const 账户环境& 环境,
                   std::stop_token 停止) {
    账户结果 r = 账户结果::不变(表单, 状态);
    std::string base = 统一登录_账户地址(状态, 环境.端点.unified_api);
    // Tokens never go to a server that did not issue them: such a log-out only drops them here.
    if (统一登录_服务器不符(环境.配置, 环境.端点)) base.clear();
    // With no address the success text is filled in without an exchange, so a local log-out takes
    // the same path as one the service confirmed.
    std::string result =
        base.empty() ? std::string(提示_退出成功)
                     : 认证_注销令牌(with_stop(环境.认证, 停止), 状态.TokenA, 状态.TokenC, base);
    // On any other answer the tokens are kept, in the account and in the settings, and the log-out
    // can be tried again.
    if (result != 提示_退出成功) {
        r.信息 = box(kUnified, 信息框图标::警告, result + std::string(kBlankLines), "确定");
        return r;
    }
    show_logged_out(r.表单.布局);
    r.状态.TokenA.clear();
    r.状态.TokenC.clear();
    {
        // Only the tokens go; the server id and the unified-login switch are left for the next
        // log-in.
        设置会话 session(环境.配置);
        session.置(文本键::TokenA, "");
        session.置(文本键::TokenC, "");
    }
    r.信息 = box(kUnified, 信息框图标::信息, "账户已退出。\r\n\r\n", "确定");
    return r;
}

// Acts as if the player had unticked both account kinds, one after the other, so the layout comes
// from the same switch routines. The service is not contacted: the tokens are dropped here, not
// given up there.
账户结果 账户_清除(const 账户表单& 表单, const 账户状态& 状态, const 账户环境& 环境) {
    账户表单 form = 表单;
    账户状态 account = 状态;
    account.是否正版登陆 = false;
    form.正版登录 = false;
    账户结果 r = 账户_正版登录切换(form, account);
    r.状态.统一登录启用 = false;
    r.状态.TokenA.clear();
    r.状态.TokenC.clear();
    {
        设置会话 session(环境.配置);
        session.置(开关键::统一登录启用, false);
        for (文本键 key : {文本键::统一登录ID, 文本键::TokenA, 文本键::TokenC}) session.置(key, "");
    }
    r.表单.统一登录 = false;
    // The second switch starts from the first one's form and account and replaces the whole
    // result, so the closing message has to be set after it.
    r = 账户_统一登录切换(r.表单, r.状态);
    删除保存的密码(环境.游戏目录);
    r.信息 = box(kTip, 信息框图标::信息, "删除成功！");
    return r;
}

// The result carries either a message or a page address, never both.
账户结果 账户_打开账户页面(const 账户表单& 表单, const 账户状态& 状态,
                           const support::Endpoints& 端点) {
    账户结果 r = 账户结果::不变(表单, 状态);
    if (表单.服务器ID.empty())
        r.信息 = box(kTip, 信息框图标::信息, "请填写统一通行证服务器ID！");
    else
        r.网页 = 统一登录_账户页面(端点.unified_web, 表单.服务器ID);
    return r;
}

}  // namespace orv::auth
