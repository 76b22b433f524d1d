// The settings window's account area as values. The window hands an account action what the
// player typed and ticked and how the area is laid out now; the action hands back the area as
// it must look afterwards, the message to show and the account values for the shared state.
// Nothing here touches a widget, so an action may run on any thread.
#pragma once
#include <optional>
#include <string>

#include "auth/account_state.h"
#include "support/message_box.h"

namespace orv::auth {

// Which control is read-only, shown, and what the labels and the save button read. The window
// keeps the last layout it was given and passes it back with the next form: what the area
// shows depends on the road that led to it, not only on the account.
struct 账户布局 {
    std::string 名字标签 = "游戏名字";  // 标签EX1
    std::string 密码标签 = "正版密码";  // 标签EX2
    bool 密码标签可视 = true;
    bool 名字只读 = false;
    bool 密码只读 = true;  // neither account kind chosen
    bool 密码可视 = true;
    bool 服务器ID只读 = true;
    bool 正版登录可视 = true;   // 选_正版登录 (shares its place with 找回密码)
    bool 账户页面可视 = false;  // 注册账号 and 找回密码
    bool 自动进服可视 = false;
    bool 退出账户可视 = false;      // shares its place with the password box
    std::string 保存文本 = "保存";  // "保存" or "登录&保存"

    bool operator==(const 账户布局&) const = default;
};

struct 账户表单 {
    std::string 名字;       // 编_名字
    std::string 密码;       // 编_密码
    std::string 服务器ID;   // 编_服务器ID
    bool 正版登录 = false;  // 选_正版登录 ticked
    bool 统一登录 = false;  // 选_统一登录 ticked
    账户布局 布局;

    bool operator==(const 账户表单&) const = default;
};

enum class 账户焦点 { 不变, 名字, 密码, 服务器ID };

struct 账户结果 {
    // The log-in's answer to the save: true keeps the window open (an input is missing or the
    // log-in failed).
    bool 留在窗口 = false;
    账户表单 表单;                   // the area as it must look now: texts, ticks, layout
    账户状态 状态;                   // the account values to put into the shared state
    std::optional<信息框参数> 信息;  // shown after the area is updated
    账户焦点 焦点 = 账户焦点::不变;
    std::string 网页;  // opened in the default browser when not empty

    // Nothing changed yet: the form and the account as they came.
    static 账户结果 不变(const 账户表单& 表单, const 账户状态& 状态) {
        账户结果 r;
        r.表单 = 表单;
        r.状态 = 状态;
        return r;
    }
};

}  // namespace orv::auth
