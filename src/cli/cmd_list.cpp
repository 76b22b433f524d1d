// `list`: the installed versions, one per line, in the order of the version list.
#include <cstdio>

#include "cli/commands.h"
#include "launch/version_list.h"
#include "startup/shared_state.h"

namespace orv::cli {
namespace {

int list_versions(命令环境&) {
    for (const std::string& name : launch::加入版本(全局状态().游戏目录)) {
        std::printf("%s\n", name.c_str());
    }
    return 0;
}

命令注册 注册{{"list", "list                       已安装的游戏版本，每行一个", list_versions}};

}  // namespace
}  // namespace orv::cli
