// The check before every launch: the asset index, the libraries and natives of the whole
// "inheritsFrom" chain and the descriptors of every parent must be on disk; what is missing is
// fetched through the download window.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "download/download_request.h"
#include "launch/launch_ui.h"
#include "support/endpoints.h"

namespace orv::launch {

struct 检查环境 {
    std::string 运行目录;
    std::string 当前版本;
    support::Endpoints 端点;
    // The asset download for a missing index, opened without an owner window.
    std::function<void(const std::vector<std::string>& 资源索引信息)> 资源下载;
    // Passes over one parent that still leave its descriptor missing before the launch stops
    // (a human can abort the window; a failing mirror must not loop forever).
    int 原版核心最多尝试 = 3;
};

enum class 支持库检查结果 { 完整 = 0, 缺少父版本 = 1, 缺少支持库 = 2 };

struct 支持库检查 {
    支持库检查结果 结果 = 支持库检查结果::完整;
    // 缺少父版本: the one parent id. 缺少支持库: entries "address|path".
    std::vector<std::string> 缺少;
    // 缺少支持库: what each entry's file must match (the descriptor's sha1 and size), same index.
    std::vector<download::文件校验> 校验;
};

// The library check over the version and its parents.
支持库检查 检查支持库(const std::string& 游戏目录, const support::Endpoints& 端点,
                      std::string 版本);

// Turns missing-library entries into the download lists, each with its check (校验, same index
// as 缺少, may be shorter). An address "NULL" is taken from the path's part from
// "net/minecraftforge" on below "{mirror}/maven/"; an entry without it, or without "|", is
// left out.
void 填入支持库下载(const std::vector<std::string>& 缺少, const std::string& 镜像,
                    download::下载请求& 请求, const std::vector<download::文件校验>& 校验 = {});

// True when the launch may go on; false when a download was aborted or a parent could not be
// fetched (the main window is reset then).
bool 检查文件(启动界面& 界面, const 检查环境& 环境);

}  // namespace orv::launch
