// `where`: the run folder in use, for people and for `cd "$(orvlauncher-cli where)"`.
#include <cstdio>

#include "cli/commands.h"
#include "cli/help.h"
#include "platform/files.h"

namespace orv::cli {
namespace {

int 位置(const 命令环境& env) {
    std::printf("%s\n", env.运行目录.path.c_str());
    if (!platform::folder_exists(env.运行目录.path))
        std::fprintf(stderr, "（%s，尚未建立；首次使用时建立）\n",
                     来源说明(env.运行目录.source).c_str());
    return 成功;
}

命令注册 注册{{
    .名称 = "where",
    .概要 = "显示正在使用的运行目录",
    .说明 = "在标准输出打印正在使用的运行目录（取法见 orvlauncher-cli --help）。不建立也不写入它。",
    .使用运行目录 = false,
    .执行 = 位置,
}};

}  // namespace
}  // namespace orv::cli
