// What the account routines read and change of the settings window: its account controls by
// name, its message boxes and the browser. The Qt window, the terminal and the tests each
// provide one.
#pragma once
#include <string>
#include <string_view>

#include "support/message_box.h"

namespace orv::auth {

enum class 账户控件 {
    标签EX1,      // label above the name box
    标签EX2,      // label above the password box
    编_名字,      // account / player name
    编_密码,      // password
    编_服务器ID,  // unified-login server id
    选_正版登录,  // check box: official account
    选_统一登录,  // check box: unified-login account ("统一通行证")
    自动进服,     // check box: join the server at once
    退出账户,     // button: log out
    注册账号,     // button
    找回密码,     // button
    保存,         // button: "登录&保存" or "保存"
};

struct 账户界面 : 信息框接口 {
    virtual std::string 取文本(账户控件 控件) = 0;  // edit text, label text, caption
    virtual void 置文本(账户控件 控件, std::string_view 文本) = 0;
    virtual bool 是否只读(账户控件 控件) = 0;
    virtual void 置只读(账户控件 控件, bool 只读) = 0;
    virtual void 置可视(账户控件 控件, bool 可视) = 0;
    virtual bool 是否选中(账户控件 控件) = 0;
    virtual void 置选中(账户控件 控件, bool 选中) = 0;
    virtual void 置焦点(账户控件 控件) = 0;
    virtual void 打开网页(const std::string& 网址) = 0;  // default browser, not waited for
};

}  // namespace orv::auth
