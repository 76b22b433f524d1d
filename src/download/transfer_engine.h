// The multi-connection download component: runs every task it is given on one libcurl multi
// handle (connections reused across tasks, HTTP/2 multiplexing where a host has shown it, one
// connection per request otherwise, redirects followed), with retries, back-off on 429/5xx
// honouring Retry-After, a minimum speed, a request-rate cap for chosen hosts and Range
// segments for large files. Each task's data lands in "<path>.part" and is moved into place
// only when whole and matching; every task is reported ended exactly once.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "download/download_request.h"
#include "platform/curl_policy.h"

namespace orv::download {

struct 传输任务 {
    std::string 地址;
    std::string 备用地址;  // tried when the address has failed for a reason other than 404
    std::string 目标;      // the full path, or a folder (ending in '/') that takes the file
                           // under the last segment of the address
    int 连接数 = 1;        // above 1: a large file may be fetched in that many Range segments
    文件校验 校验;         // also: a file already there of another size is fetched again
};

struct 传输结果 {
    bool 成功 = false;
    bool 已存在 = false;  // the file was there already and was left untouched
    std::uint64_t 字节数 = 0;
    std::string 地址;  // the address last requested, after redirects
    std::string 路径;  // the final path
    std::string 原因;  // why it failed; empty on success
};

struct 传输选项 {
    long 连接超时ms = 5000;
    long 停滞超时ms = 10000;  // a request that receives nothing for this long fails
    // A request whose server has not begun to answer (not even a status line) this long after
    // it was sent has failed; 0 turns it off.
    long 应答超时ms = 5000;
    // A host that has failed this many requests without ever answering one in this run is given
    // up on: its waiting retries end at once and no further request goes to it (a task falls
    // back to its 备用地址 or fails), so a dead host costs one round of time-outs, not one per
    // task and retry.
    int 无应答放弃次数 = 2;
    // A request that averages less than 最低速度 bytes per second over 最低速度时长ms is ended
    // and retried like a failed one, so a trickle never holds its slot; 0 turns it off.
    std::uint64_t 最低速度 = platform::kMinimumSpeed;
    long 最低速度时长ms = std::chrono::milliseconds(platform::kMinimumSpeedTime).count();
    int 重试次数 = 3;
    int 重试间隔ms = 5000;
    int 最长等待ms = 60000;  // cap for Retry-After and back-off
    // The time the engine schedules by (retry waits, the request-rate cap, the minimum-speed
    // rule); empty: the steady clock. Tests give one that runs faster than the real one.
    std::function<std::chrono::steady_clock::time_point()> 时钟源;
    int 每秒请求上限 = 0;  // for the hosts in 限速主机; 0 = no cap
    std::vector<std::string> 限速主机;
    std::uint64_t 分段大小 = 1u << 20;  // a file larger than this may be split
    long 最大重定向 = 10;
    std::string CA证书文件;  // trusted in place of the system's store when set
};

// Called on the engine's own thread.
struct 传输回调 {
    std::function<void(int 任务, std::uint64_t 总长)> 得到长度;
    std::function<void(int 任务, std::uint64_t 已收, std::uint64_t 总长)> 进度;
    std::function<void(int 任务, const 传输结果&)> 结束;
    // A request failed and is tried again: the how-manieth retry of the task and why.
    std::function<void(int 任务, int 第几次, const std::string& 原因)> 重试;
    // Just before the engine waits for the network, with how many requests are out: shows
    // whether a request that was ready was held back across the wait.
    std::function<void(int 在途请求)> 等待网络;
};

class 传输引擎 {
  public:
    传输引擎(传输选项 选项, 传输回调 回调);
    ~传输引擎();  // cancels what still runs and waits for the engine's thread
    传输引擎(const 传输引擎&) = delete;
    传输引擎& operator=(const 传输引擎&) = delete;

    int 加入(传输任务 任务);  // the task's identity, from 1
    void 全部取消();          // every task not yet ended ends with "已中断"
    std::uint64_t 已收总字节() const;

    struct 实现;

  private:
    std::unique_ptr<实现> p_;
};

// The host name of an address; empty when it cannot be parsed.
std::string 地址主机(const std::string& 地址);

// The last path segment of an address (query and fragment dropped); empty when it is not a
// usable file name.
std::string 地址文件名(std::string_view 地址);

}  // namespace orv::download
