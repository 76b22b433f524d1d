// "assets VERSION": completes a version's asset objects, as the installer's "更新" button does.
#include <cstdio>

#include "cli/commands.h"
#include "cli/terminal_ui.h"
#include "download/asset_download.h"
#include "launch/asset_update.h"
#include "startup/shared_state.h"

namespace orv::cli {

namespace {

int 资源命令(命令环境& env) {
    std::string version;
    终端回答 answer = 终端回答::询问;
    for (const auto& a : env.参数) {
        if (a == "--yes" || a == "-y") {
            answer = 终端回答::是;
        } else if (a == "--no" || a == "-n") {
            answer = 终端回答::否;
        } else if (version.empty() && !a.starts_with("-")) {
            version = a;
        } else {
            std::fprintf(stderr, "未知的参数: %s\n", a.c_str());
            return 2;
        }
    }
    if (version.empty()) {
        std::fprintf(stderr, "用法: assets 版本 [--yes|--no]\n");
        return 2;
    }
    const 共享状态& state = 全局状态();
    download::资源下载环境 where{state.游戏目录, state.端点};
    终端资源界面 port(answer, download::下载选项_取自(state));
    download::下载请求 request;
    auto result = launch::下载资源文件(version, where, request, port);
    size_t failed = 打印失败(request);
    if (result == download::资源下载结果::已中断) {
        std::fprintf(stderr, "下载已中断。\n");
        return 130;
    }
    if (result == download::资源下载结果::读取失败 || failed > 0) return 1;
    if (result == download::资源下载结果::已下载)
        std::fprintf(stderr, "已完成 %zu 个资源文件。\n", request.下载地址表.size());
    return 0;
}

命令注册 注册{{"assets", "assets 版本 [--yes|--no]  补全该版本的资源文件", 资源命令}};

}  // namespace

}  // namespace orv::cli
