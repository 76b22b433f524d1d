// Whether an installed version can be launched as it stands (its descriptor chain readable with
// a main class, the client jar there, every library present), and completing its libraries as
// the launch's file check would: what the command line's install checks before it says done.
#pragma once
#include <stop_token>
#include <string>

#include "download/download_port.h"
#include "installer/install_actions.h"

namespace orv::installer {

// Empty when the version can be launched; else what is missing, for the user.
std::string 启动缺少(const 安装环境& 环境, const std::string& 版本);

// Fetches the missing libraries and natives of the version's chain through one download run
// of kind 2. False when that run was aborted.
bool 补全支持库(download::下载窗口入口& 窗口, const 安装环境& 环境, const std::string& 版本,
                std::stop_token 停止);

}  // namespace orv::installer
