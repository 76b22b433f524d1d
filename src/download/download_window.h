// The download window as a model without widgets. Its download thread queues the request's
// files into the transfer engine a bounded number at a time; the engine's thread reports each
// task's length, progress and end. Both feed one state under one lock, which a window reads as
// a snapshot on its timer (快照) and a blocking run (运行下载) hands to its view every period.
#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "download/download_port.h"
#include "download/download_request.h"
#include "download/transfer_engine.h"
#include "startup/settings.h"
#include "support/endpoints.h"

namespace orv {
struct 共享状态;
}

namespace orv::download {

struct 下载选项 {
    设置 配置{std::string()};  // holds "同时下载数"
    std::string 游戏目录;      // list-mode paths must stay below it
    support::Endpoints 端点;
    传输选项 传输;
    std::chrono::milliseconds 时钟周期{1000};
};

// The options of a real run: the shared state's settings file, game folder and endpoints, and
// the request-rate cap on the mirror's own hosts.
下载选项 下载选项_取自(const 共享状态& 状态);

// done × 100 / total, truncated; 0 while the total is unknown.
int 百分比例(std::uint64_t 已完成, std::uint64_t 总数);

class 下载窗口 {
  public:
    // 提问 asks the close button's question and shows a failed redirect check, from whichever
    // thread calls (see download_port.h).
    下载窗口(下载请求& 请求, 信息框接口& 提问, 下载选项 选项);
    ~下载窗口();  // 结束()
    下载窗口(const 下载窗口&) = delete;
    下载窗口& operator=(const 下载窗口&) = delete;

    void 创建完毕();          // prepares the texts and starts the download thread
    void 时钟();              // the once-a-period progress and speed texts
    void 关闭按钮();          // asks (libraries and assets) and aborts
    void 中断();              // aborts without asking; any thread
    void 选择线程数(int 数);  // the thread-count list: new limit, written to the settings
    bool 等待结束(std::chrono::milliseconds 最长);  // true once the window has gone
    // Stops queueing, cancels what still runs and waits for the download thread and the
    // engine: afterwards every task handed over has its ending and the snapshot stays as it is.
    void 结束();

    // The state now; 自第几个结局 leaves out the endings a poller has already seen.
    下载进度 快照(size_t 自第几个结局 = 0) const;
    int 每文件连接数() const { return 连接数_; }

  private:
    void 下载线程();
    void 解析原版核心地址();
    void 排队(size_t i);
    void 增加任务(size_t i, 传输任务 任务);
    void 任务结束(int id, const 传输结果& 结果);
    void 任务进度(int id, std::uint64_t 已收);
    void 任务重试(int id, int 第几次, const std::string& 原因);
    void 更新文件行();
    void 收尾(bool 中止);

    下载请求& 请求_;
    信息框接口& 提问_;
    下载选项 选项_;
    std::unique_ptr<传输引擎> 引擎_;
    std::thread 下载线程_;
    std::stop_source 中断源_;  // ends a redirect check in progress
    std::string 目录_;         // folder mode's folder; empty in list mode
    std::string 上个目录_;     // the folder the download thread created last
    int 连接数_ = 1;

    mutable std::mutex 锁_;
    std::condition_variable 变化_;
    下载进度 状态_;
    std::vector<size_t> 任务序号_;  // engine identity - 1 -> index into 下载地址表
    std::vector<std::uint64_t> 任务总长_;
    std::vector<std::uint64_t> 任务已收_;
    std::vector<std::uint64_t> 任务预知长_;  // the size the opener gave, 0 when none
    std::vector<std::string> 任务名_;        // the file name the lines show
    int 当前任务_ = 0;                       // the task that received data last
    std::string 重试行_;
    int 重试余下周期_ = 0;  // periods the retry line still shows
    bool 关闭中_ = false;
    std::uint64_t 上次字节_ = 0;
    std::chrono::steady_clock::time_point 上次时刻_;
};

// The size line: received of the total, "3.2 / 10.5 MB", "12.5 / 40.0 KB", "16 / 48 B".
std::string 大小文本(std::uint64_t 已收, std::uint64_t 总数);

// `下载sd`: bytes per second as the speed label shows it ("12.5KB/S", "0KB/S").
std::string 速度文本(double bytes_per_second);

// A whole run as a modal opener sees it: creation, the timer every period (each tick shown on
// 界面), the end. 停止 aborts like the close button without asking: running transfers are
// cancelled, no partial file stays, and the call returns within a second. True unless aborted.
bool 运行下载(下载请求& 请求, 下载界面& 界面, const 下载选项& 选项, std::stop_token 停止);

}  // namespace orv::download
