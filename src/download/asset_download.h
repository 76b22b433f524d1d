// `资源下载`: fetches a version's asset index through the mirror, works out which objects are
// missing below ".minecraft/assets" and hands exactly those to one download run of kind 3.
#pragma once
#include <stop_token>
#include <string>
#include <vector>

#include "download/download_port.h"
#include "download/download_request.h"
#include "support/endpoints.h"
#include "support/message_box.h"

namespace orv::download {

// What the asset download needs of its caller: message boxes and the modal download window
// (owned by the caller's window, if any). The thread rule of download_port.h holds.
struct 资源下载界面 : 信息框接口, 下载窗口入口 {};

enum class 资源下载结果 { 已下载, 已中断, 无需下载, 读取失败 };

struct 资源下载环境 {
    std::string 游戏目录;  // the run folder's ".minecraft"
    support::Endpoints 端点;
};

struct 资源对象检查 {
    bool 缺少 = false;  // an object is missing on disk, or the stored index cannot be read
    size_t 检查数 = 0;  // existence checks made
};

// The objects the stored index of 信息 lists (new descriptor format), looked for by the rule the
// download queues by: one existence check each while they are present. A download cut short
// leaves objects missing below a present index; this finds them.
资源对象检查 检查资源对象(const std::vector<std::string>& 信息, const 资源下载环境& 环境);

// 信息: the version chain's asset index (launch/version_chain.h 取资源索引). 模式 0 fetches the
// version's index; 模式 1 (the generic pack of the installer) has no index and ends with the read
// failure. 请求 is emptied and filled. 停止 aborts the download run.
资源下载结果 资源下载(const std::vector<std::string>& 信息, int 模式, const 资源下载环境& 环境,
                      下载请求& 请求, 资源下载界面& 界面, std::stop_token 停止);

}  // namespace orv::download
