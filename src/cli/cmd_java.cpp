// `java list|install COMPONENT|remove COMPONENT`: the Java a game may run on — the game's own
// runtimes downloaded from the mirror, and the Java found on the machine.
#include <cstdio>

#include "cli/commands.h"
#include "cli/terminal_ui.h"
#include "runtime/runtime_install.h"
#include "runtime/runtime_store.h"
#include "startup/java_runtime.h"
#include "startup/settings.h"
#include "startup/shared_state.h"

namespace orv::cli {

namespace {

int 列出Java(const 共享状态& state) {
    for (const runtime::已装运行时& r : runtime::列出已装运行时(state.游戏目录)) {
        std::printf("已下载\t%s\t%s\t%s\n", r.组件.c_str(), r.版本名.c_str(), r.程序.c_str());
    }
    设置 settings(state.配置文件);
    for (const Java安装& j : JAVA_列出(JAVA_用户目录(settings.取(文本键::Java目录)))) {
        std::printf("已发现\t%d\t%s\t%s\n", j.主版本, j.版本.c_str(), j.程序.c_str());
    }
    return 成功;
}

int 安装Java(const 共享状态& state, const 命令环境& env, const std::string& component) {
    std::string error;
    auto source = runtime::取运行时来源(component, state.端点, {}, error);
    if (!source) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 失败;
    }
    download::下载选项 options = download::下载选项_取自(state);
    终端回答 answer = 终端回答_取自(env);
    auto fetch = [&](download::下载请求& request) {
        return 终端运行下载(request, answer, options, {});
    };
    runtime::安装结果 r = runtime::安装运行时(state.游戏目录, *source, state.端点, fetch);
    if (!r.错误.empty()) {
        std::fprintf(stderr, "Java 运行时 %s 安装失败: %s\n", component.c_str(), r.错误.c_str());
        return r.错误 == "下载已中断" ? 已中断 : 失败;
    }
    std::fprintf(stderr, "已安装 %s %s（下载 %d 个文件，%d 个文件已校验无误）: %s\n",
                 component.c_str(), source->版本.版本名.c_str(), r.下载文件数, r.已有文件数,
                 runtime::查找已装运行时(state.游戏目录, component).程序.c_str());
    return 成功;
}

int Java命令(const 命令环境& env) {
    const 共享状态& state = 全局状态();
    const std::string& action = env.位置参数[0];
    bool named = env.位置参数.size() == 2;
    if (action == "list" && !named) return 列出Java(state);
    if (action == "install" && named) return 安装Java(state, env, env.位置参数[1]);
    if (action == "remove" && named) {
        std::string error = runtime::删除运行时(state.游戏目录, env.位置参数[1]);
        if (error.empty()) return 成功;
        std::fprintf(stderr, "%s\n", error.c_str());
        return 失败;
    }
    std::fprintf(stderr, "用法: java list | java install 运行时 | java remove 运行时\n");
    return 用法错误;
}

命令注册 注册{{
    .名称 = "java",
    .参数 = "list | install 运行时 | remove 运行时",
    .最少参数 = 1,
    .最多参数 = 2,
    .概要 = "列出、下载或删除游戏的 Java 运行时",
    .说明 = "list 列出已下载的 Java 运行时（.minecraft/runtime）和本机找到的 Java，每行以\n"
            "制表符分隔：已下载 运行时 版本 程序，或 已发现 主版本 版本 程序。\n"
            "install 从镜像下载运行时（如 java-runtime-delta），每个文件按 SHA-1 和大小校验；\n"
            "已安装时重新校验每个文件，只下载不符的（修复）。remove 删除已下载的运行时。",
    .选项表 = {选项_是(), 选项_否()},
    .执行 = Java命令,
}};

}  // namespace

}  // namespace orv::cli
