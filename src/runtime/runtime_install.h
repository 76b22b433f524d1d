// Installing a Java runtime from its manifest: folders made, every file fetched through the
// download engine (the lzma variant when it is smaller, unpacked and checked against the raw
// file's SHA-1 and size), execute bits as the manifest says, links only to places inside the
// runtime folder, and the version marker last. Files already in place with the right SHA-1 are
// kept, so the same call is the repair pass and the resumption of a cut-off install.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "download/download_request.h"
#include "runtime/runtime_catalogue.h"
#include "support/endpoints.h"

namespace orv::runtime {

// Runs a download request to its end (the download window, the terminal's run, a test's
// engine); false when it was aborted.
using 下载函数 = std::function<bool(download::下载请求&)>;

// A runtime as the index and its manifest give it.
struct 运行时来源 {
    运行时版本 版本;
    运行时清单 清单;
};

// Reads the index and the component's manifest (checked against the SHA-1 the index gives)
// from the mirror. Nothing, with 错误 naming the address and why, when either fails.
std::optional<运行时来源> 取运行时来源(std::string_view 组件, const support::Endpoints& 端点,
                                       std::stop_token 停止, std::string& 错误);

struct 安装结果 {
    std::string 错误;  // empty: the runtime is whole and its marker written
    int 下载文件数 = 0;
    int 已有文件数 = 0;  // files that were in place already and kept
};

安装结果 安装运行时(const std::string& 游戏目录, const 运行时来源& 来源,
                    const support::Endpoints& 端点, const 下载函数& 下载);

// Whether a link at `链接路径` (relative to the runtime folder) with the text `目标` stays inside
// the runtime folder however the links inside it resolve: a relative target of leading ".."
// parts (no more than the link's folder is deep) followed by plain names.
bool 链接在目录内(std::string_view 链接路径, std::string_view 目标);

}  // namespace orv::runtime
