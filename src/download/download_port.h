// What the download window shows and asks, and the one way to open it.
//
// Thread rule (as for every port): any call may come from any worker thread. An adapter may
// queue the setters (显示) to its UI thread; a question (信息框) blocks the calling worker until
// it is answered. A window that polls instead reads 下载窗口::快照() on its own timer.
#pragma once
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "download/download_request.h"
#include "support/message_box.h"

namespace orv::download {

// One task's end as the window counted it.
struct 任务结局 {
    int 序号 = 0;  // index into 下载地址表, from 1
    bool 成功 = false;
    std::string 原因;  // empty on success
};

// The window's state in one consistent copy.
struct 下载进度 {
    std::string 标题;      // header line `下载bq1`
    std::string 说明;      // note line `说明`
    std::string 线程标签;  // `线程标签`; empty while hidden
    std::string 进度文本;  // `下载bq`
    int 百分比 = 0;        // the progress bar `进度条EX1`, 0-100
    std::string 速度;      // `下载sd`, e.g. "12.5KB/S"
    std::string 大小文本;  // "3.2 / 10.5 MB": received of what is known so far; empty before
    // The file being fetched ("正在获取: client.jar"), or for a few periods after a request
    // failed, its retry ("重试第 2 次: client.jar — HTTP 500").
    std::string 文件行;
    std::uint64_t 已收字节 = 0;
    std::uint64_t 总字节 = 0;  // the sizes known so far (given by the opener or the server)
    int 限制 = 0;              // tasks at once
    int 总数 = 0;
    int 完成数 = 0;
    int 活动数 = 0;
    std::vector<任务结局> 结局;  // in the order the tasks ended, each task once
    bool 已关闭 = false;         // every task ended, or the run was aborted: the window goes
};

// The view of a blocking run (运行下载): the terminal, a test recorder.
struct 下载界面 : 信息框接口 {
    // After every timer tick and once more when the window has gone (已关闭 set).
    virtual void 显示(const 下载进度& 进度) = 0;
};

// Opening the download window: what the file check, the asset download, the installer and the
// settings window call. 请求.下载类型 says what the run is for.
struct 下载窗口入口 {
    virtual ~下载窗口入口() = default;
    // Modal: returns when every task has ended (true) or the run was aborted (false, with
    // 请求.下载中断 set), by the user or by 停止 (within a second).
    virtual bool 打开下载窗口(下载请求& 请求, std::stop_token 停止) = 0;
};

}  // namespace orv::download
