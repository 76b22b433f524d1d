// `下载资源文件`, the installer's "更新" worker: completes the assets of an installed version,
// whose index the root of its chain names. Run on a thread of its own by the caller, who
// disables and restores its buttons around it.
#pragma once
#include <stop_token>
#include <string>

#include "download/asset_download.h"

namespace orv::launch {

download::资源下载结果 下载资源文件(const std::string& 版本, const download::资源下载环境& 环境,
                                    download::下载请求& 请求, download::资源下载界面& 界面,
                                    std::stop_token 停止);

}  // namespace orv::launch
