// What follows a run in which files did not arrive: the question that names them, and the run
// that fetches only those again.
#pragma once
#include <cstddef>
#include <vector>

#include "download/download_request.h"
#include "support/message_box.h"

namespace orv::download {

// "有 3 个文件下载失败:" with the first few files and their reasons, and the buttons "重试"
// and "跳过" (1 retries).
信息框参数 下载失败提问(const std::vector<失败记录>& 失败, size_t 最多列出 = 5);

// 重试 becomes a run of the failed files of 原 only, each with its path and check; 序号 gets,
// per entry of the new run, its index in 原 (from 1). The vanilla core's run becomes a plain
// folder run named like an installer file: its addresses have been resolved already.
void 失败重试请求(const 下载请求& 原, 下载请求& 重试, std::vector<int>& 序号);

// The retry's outcome back into 原: the addresses really used, and its failures (under 原's
// indexes) in place of the old ones. An aborted retry marks 原 aborted.
void 并入重试结果(下载请求& 原, const 下载请求& 重试, const std::vector<int>& 序号);

}  // namespace orv::download
