// The check before every launch: the asset index, the libraries and natives of the whole
// "inheritsFrom" chain and the descriptors of every parent must be on disk; what is missing is
// fetched through the download window.
#pragma once
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "download/download_request.h"
#include "launch/launch_ui.h"
#include "support/endpoints.h"

namespace orv::launch {

struct 检查环境 {
    std::string 游戏目录;
    std::string 当前版本;
    support::Endpoints 端点;
    // The asset download for a missing index, opened without an owner window.
    std::function<void(const std::vector<std::string>& 资源索引信息)> 资源下载;
    // Passes over one parent that still leave its descriptor missing before the launch stops
    // (a human can abort the window; a failing mirror must not loop forever).
    int 原版核心最多尝试 = 3;
};

enum class 支持库检查结果 { 完整 = 0, 缺少父版本 = 1, 缺少支持库 = 2 };

// One missing library file: where it comes from, where it goes and what it must match.
struct 支持库下载项 {
    std::string 地址;  // "NULL": to be derived from the path (see 填入支持库下载)
    std::string 路径;
    download::文件校验 校验;  // the descriptor's sha1 and size, when it gives them
    bool operator==(const 支持库下载项&) const = default;
};

// A download entry as the library routines write it ("address|path"); nothing without "|".
std::optional<支持库下载项> 支持库下载项_取自(std::string_view 条目,
                                              const download::文件校验& 校验 = {});

struct 支持库检查 {
    支持库检查结果 结果 = 支持库检查结果::完整;
    std::string 缺少父版本;          // 缺少父版本: the parent's id
    std::vector<支持库下载项> 缺少;  // 缺少支持库: the files to fetch
};

// The library check over the version and its parents.
支持库检查 检查支持库(const std::string& 游戏目录, const support::Endpoints& 端点,
                      std::string 版本);

// Turns missing libraries into the download lists, each with its check. An address "NULL" is
// taken from the path's part from "net/minecraftforge" on below "{mirror}/maven/"; an entry
// without it is left out.
void 填入支持库下载(const std::vector<支持库下载项>& 缺少, const support::Endpoints& 端点,
                    download::下载请求& 请求);

// True when the launch may go on; false when a download was aborted or a parent could not be
// fetched (the main window is reset then), or the stop was requested (nothing more is shown
// then). A stop aborts a download under way.
bool 检查文件(启动界面& 界面, const 检查环境& 环境, std::stop_token 停止 = {});

}  // namespace orv::launch
