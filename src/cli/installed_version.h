// The check the version list makes in the window: a command runs only on an installed version.
#pragma once
#include <string>
#include <string_view>

namespace orv::cli {

// 0 when the version is installed; otherwise the message is on stderr and the exit status is
// returned: 1 for a name that is not installed or when nothing is installed at all, 2 when
// no name was given although versions are there to choose from.
int 检查已安装(const std::string& 游戏目录, const std::string& 版本, std::string_view 命令名);

}  // namespace orv::cli
