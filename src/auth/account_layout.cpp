/*
 * Computes what the account form shows after one of its two log-in check boxes changes. Each
 * function edits its own result, so the caller's form and state stay untouched.
 */
#include "auth/account_actions.h"

namespace orv::auth {

账户结果 账户_正版登录切换(const 账户表单& 表单, const 账户状态& 状态) {
    账户结果 r = 账户结果::不变(表单, 状态);
    if (!表单.正版登录) {
        r.状态.正版密码.clear();
        r.表单.密码.clear();
    }
    r.表单.布局.密码只读 = !表单.正版登录;
    return r;
}

账户结果 账户_统一登录切换(const 账户表单& 表单, const 账户状态& 状态) {
    账户结果 r = 账户结果::不变(表单, 状态);
    账户表单& form = r.表单;
    账户布局& layout = form.布局;
    bool ticked = 表单.统一登录;
    bool logged_in = ticked && 统一登录_已登录(状态);
    layout.名字标签 = ticked ? "用户账户" : "游戏名字";
    layout.密码标签 = ticked ? "密码" : "正版密码";
    layout.密码标签可视 = !logged_in;
    layout.名字只读 = logged_in;
    layout.密码只读 = !ticked;
    layout.密码可视 = !logged_in;
    // Cleared in both directions, so a password typed for one kind of account does not carry over
    // to the other.
    form.密码.clear();
    form.服务器ID = ticked ? 状态.统一登录ID : "";
    layout.服务器ID只读 = !ticked;
    form.正版登录 = false;
    layout.正版登录可视 = !ticked;
    layout.账户页面可视 = ticked;
    layout.自动进服可视 = ticked;
    layout.退出账户可视 = logged_in;
    layout.保存文本 = ticked && !logged_in ? "登录&保存" : "保存";
    return r;
}

}  // namespace orv::auth
