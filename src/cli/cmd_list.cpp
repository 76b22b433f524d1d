// `list [--json]`: the installed versions, one per line, in the order of the version list.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "launch/version_list.h"
#include "startup/shared_state.h"

namespace orv::cli {
namespace {

int 列出(const 命令环境& env) {
    auto names = launch::加入版本(全局状态().游戏目录);
    if (env.有("--json")) {
        nlohmann::json doc = {{"run_folder", env.运行目录.path}, {"versions", names}};
        // Folder names are whatever the disk holds: bytes that are not UTF-8 become U+FFFD.
        std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        std::printf("%s\n", text.c_str());
        return 成功;
    }
    for (const std::string& name : names) std::printf("%s\n", name.c_str());
    return 成功;
}

命令注册 注册{{
    .名称 = "list",
    .概要 = "列出已安装的游戏版本，每行一个",
    .说明 = "列出运行目录中已安装的游戏版本，每行一个。不写入任何文件。",
    .选项表 = {{"", "--json", "打印一个 JSON 文档: {\"run_folder\": …, \"versions\": […]}"}},
    .执行 = 列出,
}};

}  // namespace
}  // namespace orv::cli
