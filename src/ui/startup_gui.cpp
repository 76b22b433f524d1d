#include "ui/startup_gui.h"

#include "platform/system_info.h"
#include "ui/message_box.h"
#include "ui/shown_hook.h"

namespace orv::ui {

namespace {

// Start-up's messages (no Java, a linked settings file) come before any window exists.
struct 启动信息框 final : 信息框接口 {
    信息框结果 信息框(const 信息框参数& 参数) override { return 显示信息框(nullptr, 参数); }
};

}  // namespace

启动过程结果 _启动子程序(const QStringList& 参数, const 启动依赖& 依赖, 共享状态& 状态) {
    启动过程结果 结果;
    状态.置运行目录(依赖.运行目录);
    // Only a single "-error" means anything; every other command line is ignored.
    if (参数.size() == 1 && 参数.front() == QStringLiteral("-error")) {
        结果.退出码 = 依赖.错误报告 ? 依赖.错误报告() : 0;
        return 结果;
    }
    const Java信息 JAVA = 依赖.查找Java ? 依赖.查找Java() : JAVA_查找();
    const uint64_t 内存 = 依赖.物理内存MB ? 依赖.物理内存MB() : platform::系统_物理内存MB();
    启动信息框 框;
    结果.设置 = 启动_读取设置(状态, JAVA, 内存, 框);
    if (结果.设置.先显示设置窗口 && 依赖.接线.打开设置窗口 && !依赖.接线.打开设置窗口(nullptr)) {
        结果.退出码 = 0;  // the first-run window closed without a player name
        return 结果;
    }
    结果.主窗口 = std::make_unique<启动窗口>(状态, 依赖.接线);
    结果.主窗口->show();
    // The server ping is not needed for the first sight of the window.
    if (结果.设置.启动服务器状态线程) 首次绘制后(结果.主窗口.get(), 依赖.启动服务器状态线程);
    return 结果;
}

void 退出例程(启动窗口* 主窗口) {
    if (主窗口) 主窗口->停止工作线程();
}

}  // namespace orv::ui
