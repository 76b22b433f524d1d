// Stand-ins for the windows around the account routines: the settings window's account area
// as a form that takes each result as the window would, and the main window's launch progress.
// Every message box and progress text is kept for inspection.
#pragma once
#include <string>
#include <vector>

#include "auth/account_actions.h"
#include "auth/unified_login.h"
#include "startup/shared_state.h"

namespace orv::test {

struct FakeAccountWindow {
    auth::账户表单 form;
    std::vector<信息框参数> boxes;
    std::vector<std::string> opened;
    auth::账户焦点 focus = auth::账户焦点::不变;

    // What the window does with a result: the area, the account values into the shared state,
    // then the message, the focus and the page. 1 when the window must stay open.
    int apply(const auth::账户结果& r, 共享状态& state) {
        form = r.表单;
        auth::账户状态_应用(state, r.状态);
        if (r.信息) boxes.push_back(*r.信息);
        if (r.焦点 != auth::账户焦点::不变) focus = r.焦点;
        if (!r.网页.empty()) opened.push_back(r.网页);
        return r.留在窗口 ? 1 : 0;
    }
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
