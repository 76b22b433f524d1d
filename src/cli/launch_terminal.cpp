/*
 * Shows a launch on stderr while keeping other output off a half-drawn progress line. On a
 * terminal, progress leaves its line open without a newline and records that in a shared flag; the
 * messages, boxes, notices and downloads close it first through 结束进度行.
 */
#include "cli/launch_terminal.h"

#include <cstdio>

#include "platform/terminal.h"
#include "support/visible_text.h"

namespace orv::cli {

终端启动界面::终端启动界面(终端回答 回答, download::下载选项 下载选项)
    : 回答_(回答), 下载选项_(std::move(下载选项)), 终端_(platform::stderr_is_terminal()) {}

void 终端启动界面::结束进度行() {
    if (行未结束_) std::fputc('\n', stderr);
    行未结束_ = false;
}

信息框结果 终端启动界面::信息框(const 信息框参数& 参数) {
    结束进度行();
    return 终端信息框(参数, 回答_, 停止_);
}

void 终端启动界面::置进度(std::string_view 进度) {
    const std::string 文本 = 可见文本(进度);
    auto size = static_cast<int>(文本.size());
    if (终端_ && !游戏运行中_) {
        // \r goes back to the line's start and \033[K erases what a longer previous text left
        // behind the new one.
        std::fprintf(stderr, "\r%.*s\033[K", size, 文本.data());
        行未结束_ = true;
    } else {
        结束进度行();
        std::fprintf(stderr, "%.*s\n", size, 文本.data());
    }
    std::fflush(stderr);
}

void 终端启动界面::提示(std::string_view 文本) {
    结束进度行();
    std::fprintf(stderr, "%.*s\n", static_cast<int>(文本.size()), 文本.data());
    std::fflush(stderr);
}

void 终端启动界面::显示进度(bool 显示) {
    if (!显示) 结束进度行();
}

void 终端启动界面::进入托盘() {
    结束进度行();
    游戏运行中_ = true;
}

void 终端启动界面::打开文件(const std::string& 路径) {
    结束进度行();
    std::fprintf(stderr, "请查看: %s\n", 路径.c_str());
}

void 终端启动界面::打开设置窗口() {
    结束进度行();
    std::fprintf(stderr, "请在设置中重新登录统一通行证 (vrnconfig.ini)。\n");
}

bool 终端启动界面::打开下载窗口(download::下载请求& 请求, std::stop_token 停止) {
    结束进度行();
    bool done = 终端运行下载(请求, 回答_, 下载选项_, std::move(停止));
    // Runs after an aborted download too, so files that had already failed are still listed.
    打印失败(请求);
    return done;
}

}  // namespace orv::cli
