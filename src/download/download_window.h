// The download window as a model without widgets: what it shows goes to a 下载界面 port, its
// download thread queues the request's files into the transfer engine a bounded number at a
// time, and the counters are atomics read by the once-a-second timer.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "download/download_port.h"
#include "download/download_request.h"
#include "download/transfer_engine.h"
#include "support/endpoints.h"

namespace orv {
struct 共享状态;
}

namespace orv::download {

struct 下载选项 {
    std::string 配置文件;  // holds "同时下载数"
    std::string 游戏目录;  // list-mode paths must stay below it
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
    下载窗口(下载请求& 请求, 下载界面& 界面, 下载选项 选项);
    ~下载窗口();  // stops queueing, cancels what still runs and waits for both threads
    下载窗口(const 下载窗口&) = delete;
    下载窗口& operator=(const 下载窗口&) = delete;

    void 创建完毕();          // prepares the texts and starts the download thread
    void 时钟();              // the once-a-second progress and speed texts
    void 关闭按钮();          // asks (kinds 2 and 3) and aborts
    void 中断();              // aborts without asking
    void 选择线程数(int 数);  // the thread-count list: new limit, written to the settings
    bool 等待结束(std::chrono::milliseconds 最长);  // true once every task ended or aborted

    int 限制() const { return 限制_; }
    int 总数() const { return 总数_; }
    int 完成数() const { return 完成_; }
    int 活动数() const { return 活动_; }
    int 百分比() const { return 百分比_; }
    int 每文件连接数() const { return 连接数_; }

  private:
    void 下载2();
    void 排队(size_t i);
    void 增加任务(size_t i, 传输任务 任务);
    void 任务结束(int id, const 传输结果& 结果);
    size_t 序号(int id);
    void 收尾(bool 中止);

    下载请求& 请求_;
    下载界面& 界面_;
    下载选项 选项_;
    std::unique_ptr<传输引擎> 引擎_;
    std::thread 下载线程_;
    std::string 目录_;      // folder mode's folder; empty in list mode
    std::string 上个目录_;  // the folder the download thread created last

    std::atomic<int> 限制_{10};
    std::atomic<int> 总数_{0};
    std::atomic<int> 完成_{0};
    std::atomic<int> 活动_{0};
    std::atomic<int> 百分比_{0};
    int 连接数_ = 1;

    std::mutex 锁_;
    std::condition_variable 变化_;
    std::vector<size_t> 任务序号_;  // engine identity - 1 -> index into 下载地址表
    std::vector<std::uint64_t> 任务总长_;
    bool 关闭中_ = false;
    bool 已关闭_ = false;
    std::uint64_t 上次字节_ = 0;
    std::chrono::steady_clock::time_point 上次时刻_;
};

// `下载sd`: bytes per second as the speed label shows it ("12.5KB/S", "0KB/S").
std::string 速度文本(double bytes_per_second);

// A whole run as a modal opener sees it: creation, the timer every period, the end. Setting
// 请求.下载中断 from elsewhere (Ctrl-C) aborts without asking. True unless aborted.
bool 运行下载(下载请求& 请求, 下载界面& 界面, const 下载选项& 选项);

}  // namespace orv::download
