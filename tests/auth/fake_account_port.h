// Recording stand-ins for the settings window's account area and the main window's launch
// progress: controls held in maps, every message box and progress text kept for inspection.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "auth/account_port.h"
#include "auth/unified_login.h"

namespace orv::test {

struct FakeControl {
    std::string text;
    bool read_only = false;
    bool visible = true;
    bool checked = false;
};

struct FakeAccountWindow : auth::账户界面 {
    std::map<auth::账户控件, FakeControl> controls;
    std::vector<信息框参数> boxes;
    std::vector<std::string> opened;
    auth::账户控件 focus{};

    FakeControl& operator[](auth::账户控件 c) { return controls[c]; }
    信息框结果 信息框(const 信息框参数& 参数) override {
        boxes.push_back(参数);
        return {};
    }
    std::string 取文本(auth::账户控件 c) override { return controls[c].text; }
    void 置文本(auth::账户控件 c, std::string_view t) override { controls[c].text = t; }
    bool 是否只读(auth::账户控件 c) override { return controls[c].read_only; }
    void 置只读(auth::账户控件 c, bool v) override { controls[c].read_only = v; }
    void 置可视(auth::账户控件 c, bool v) override { controls[c].visible = v; }
    bool 是否选中(auth::账户控件 c) override { return controls[c].checked; }
    void 置选中(auth::账户控件 c, bool v) override { controls[c].checked = v; }
    void 置焦点(auth::账户控件 c) override { focus = c; }
    void 打开网页(const std::string& url) override { opened.push_back(url); }
};

struct FakeLaunchWindow : auth::令牌检查界面 {
    std::vector<std::string> progress;
    std::vector<信息框参数> boxes;
    int relogins = 0;

    信息框结果 信息框(const 信息框参数& 参数) override {
        boxes.push_back(参数);
        return {};
    }
    void 置进度(std::string_view text) override { progress.emplace_back(text); }
    void 重新登录() override { ++relogins; }
};

}  // namespace orv::test
