#include "cli/install_terminal.h"

#include <cstdio>

#include "support/visible_text.h"

namespace orv::cli {

std::string 终端文本(std::string 文本) {
    std::erase(文本, '\r');
    while (!文本.empty() && 文本.back() == '\n') 文本.pop_back();
    return 文本;
}

终端安装界面::终端安装界面(终端回答 回答, download::下载选项 选项)
    : 回答_(回答), 选项_(std::move(选项)) {}

信息框结果 终端安装界面::信息框(const 信息框参数& 参数) {
    信息框参数 shown = 参数;
    shown.文本 = 终端文本(shown.文本);
    return 终端信息框(shown, 回答_, 停止_);
}

bool 终端安装界面::打开下载窗口(download::下载请求& 请求, std::stop_token 停止) {
    bool done = 终端运行下载(请求, 回答_, 选项_, std::move(停止));
    打印失败(请求);
    return done;
}

// Each new busy caption once, as a line; the idle caption ends the install and says nothing.
void 终端安装界面::置下载标题(std::string_view 标题) {
    std::lock_guard lock(锁_);
    if (标题 == 标题_ || 标题 == installer::空闲标题) return;
    标题_ = 标题;
    // Also an installer program's output lines: their controls are shown, not obeyed.
    std::fprintf(stderr, "%s\n", 可见文本(标题, "\t").c_str());
}

}  // namespace orv::cli
