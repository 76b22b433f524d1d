// `assets VERSION`: completes a version's asset objects, as the installer's "更新" button does.
#include <cstdio>

#include "cli/commands.h"
#include "cli/installed_version.h"
#include "cli/terminal_ui.h"
#include "download/asset_download.h"
#include "launch/asset_update.h"
#include "startup/shared_state.h"

namespace orv::cli {

namespace {

int 资源命令(const 命令环境& env) {
    const 共享状态& state = 全局状态();
    // Indexing without a size check relies on 最少参数 = 1 in the registration below.
    const std::string& version = env.位置参数[0];
    if (int status = 检查已安装(state.游戏目录, version, "assets")) return status;
    终端资源界面 port(终端回答_取自(env), download::下载选项_取自(state));
    download::资源下载环境 where{state.游戏目录, state.端点};
    download::下载请求 request;
    auto result = launch::下载资源文件(version, where, request, port, {});
    // Runs before the result is examined, so failed files are listed even when the download was
    // interrupted.
    size_t failed = 打印失败(request);
    if (result == download::资源下载结果::已中断) {
        std::fprintf(stderr, "下载已中断。\n");
        return 已中断;
    }
    // A finished run still fails the command if a single file is missing, so scripts can trust
    // status 0.
    if (result == download::资源下载结果::读取失败 || failed > 0) return 失败;
    // Other remaining results end silently with success. The count is the whole request list,
    // which is right here because failed is 0.
    if (result == download::资源下载结果::已下载)
        std::fprintf(stderr, "已完成 %zu 个资源文件。\n", request.下载地址表.size());
    return 成功;
}

命令注册 注册{{
    .名称 = "assets",
    .参数 = "版本",
    .最少参数 = 1,
    .最多参数 = 1,
    .概要 = "补全该版本的资源文件",
    .说明 = "下载该版本缺少的资源文件（声音、语言等）。提问在终端上回答；不是终端时取默认\n"
            "按钮，除非给出 --yes 或 --no。",
    .选项表 = {选项_是(), 选项_否()},
    .执行 = 资源命令,
}};

}  // namespace

}  // namespace orv::cli
