// The message box as the core asks for it. Ports that show or ask something take this record;
// the windows, the terminal and the tests each answer it their own way.
#pragma once
#include <string>
#include <vector>

namespace orv {

enum class 信息框图标 { 警告, 信息, 询问 };

struct 信息框参数 {
    std::string 标题;  // ends in " :", e.g. "提示 :"
    信息框图标 图标 = 信息框图标::信息;
    std::string 文本;
    std::vector<std::string> 按钮;  // captions, e.g. {"确认"} or {"是 ", "否"}
    std::string 复选框;             // check-box caption, empty for none
    int 倒计时秒 = 0;               // > 0: answers 默认按钮 by itself after this many seconds
    int 默认按钮 = 1;               // counted from 1
};

struct 信息框结果 {
    int 按钮 = 1;       // counted from 1
    bool 复选 = false;  // state of the check box
};

// The box's answer as one number: a ticked check box turns button n into -n, so "不再提示"
// with the first or second button reads -1 or -2.
inline int 信息框返回值(const 信息框结果& 结果) {
    return 结果.复选 ? -结果.按钮 : 结果.按钮;
}

// Something that can show a message box and wait for the answer. The thread rule of every port
// built on it: any call may come from any worker thread; an adapter may queue what only shows
// something to its UI thread, but a question blocks the calling worker until it is answered.
struct 信息框接口 {
    virtual ~信息框接口() = default;
    virtual 信息框结果 信息框(const 信息框参数& 参数) = 0;
};

}  // namespace orv
