/*
 * Compares the wanted name with the versions found in the game folder and turns the result into an
 * exit status, printing the message itself. The order of the checks matters: an empty installation
 * is reported before a missing name.
 */
#include "cli/installed_version.h"

#include <algorithm>

#include "cli/commands.h"
#include "cli/messages.h"
#include "launch/version_list.h"

namespace orv::cli {

int 检查已安装(const std::string& 游戏目录, const std::string& 版本, std::string_view 命令名) {
    auto installed = launch::加入版本(游戏目录);
    if (installed.empty())
        return 报告失败("还没有安装任何游戏版本，可以用 orvlauncher-cli install 安装。");
    if (版本.empty())
        return 报告用法错误(命令名,
                            "没有选择版本: 请写出要用的版本（orvlauncher-cli list "
                            "列出已安装的版本，orvlauncher-cli install 安装新的版本）");
    if (std::find(installed.begin(), installed.end(), 版本) != installed.end()) return 成功;
    return 报告失败("版本未安装: " + 版本 + "（orvlauncher-cli list 列出已安装的版本）");
}

}  // namespace orv::cli
