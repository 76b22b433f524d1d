#include "cli/launch_terminal.h"

#include <cstdio>

#include "platform/terminal.h"
#include "startup/shared_state.h"

namespace orv::cli {

void 终端启动界面::置进度(std::string_view 文本) {
    std::printf("%.*s\n", static_cast<int>(文本.size()), 文本.data());
    std::fflush(stdout);
}

void 终端启动界面::置启动按钮(std::string_view 标题, bool) {
    std::printf("[按钮] %.*s\n", static_cast<int>(标题.size()), 标题.data());
    std::fflush(stdout);
}

void 终端启动界面::打开文件(const std::string& 路径) {
    std::printf("请查看: %s\n", 路径.c_str());
    std::fflush(stdout);
}

void 终端启动界面::打开设置窗口() {
    std::printf("请在设置中重新登录统一通行证 (vrnconfig.ini)。\n");
    std::fflush(stdout);
}

void 终端启动界面::打开下载窗口(download::下载请求& 请求, bool) {
    终端下载界面 port(回答_);
    platform::interrupt_watch ctrl_c([&] { 请求.下载中断 = true; });
    download::运行下载(请求, port, download::下载选项_取自(全局状态()));
    打印失败(请求);
}

}  // namespace orv::cli
