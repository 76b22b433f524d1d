#include "auth/account_actions.h"
#include "startup/shared_state.h"

namespace orv::auth {

void 账户_正版登录切换(共享状态& 状态, 账户界面& 界面) {
    bool ticked = 界面.是否选中(账户控件::选_正版登录);
    if (!ticked) {
        状态.正版密码.clear();
        界面.置文本(账户控件::编_密码, "");
    }
    界面.置只读(账户控件::编_密码, !ticked);
}

void 账户_统一登录切换(const 共享状态& 状态, 账户界面& 界面) {
    bool ticked = 界面.是否选中(账户控件::选_统一登录);
    bool logged_in = ticked && 统一登录_已登录(状态);
    界面.置文本(账户控件::标签EX1, ticked ? "用户账户" : "游戏名字");
    界面.置文本(账户控件::标签EX2, ticked ? "密码" : "正版密码");
    界面.置可视(账户控件::标签EX2, !logged_in);
    界面.置只读(账户控件::编_名字, logged_in);
    界面.置只读(账户控件::编_密码, !ticked);
    界面.置可视(账户控件::编_密码, !logged_in);
    界面.置文本(账户控件::编_密码, "");
    界面.置文本(账户控件::编_服务器ID, ticked ? 状态.统一登录ID : "");
    界面.置只读(账户控件::编_服务器ID, !ticked);
    界面.置选中(账户控件::选_正版登录, false);
    界面.置可视(账户控件::选_正版登录, !ticked);
    for (账户控件 c : {账户控件::注册账号, 账户控件::找回密码, 账户控件::自动进服})
        界面.置可视(c, ticked);
    界面.置可视(账户控件::退出账户, logged_in);
    界面.置文本(账户控件::保存, ticked && !logged_in ? "登录&保存" : "保存");
}

}  // namespace orv::auth
