// The server-status thread: reads the unified-login server's metadata, records the game
// server it names ("ServerIP"), pings that server and, once the main window's server box
// exists, hands the result to the box. Any failed step ends the thread without showing
// anything.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "auth/unified_login.h"
#include "server/server_class.h"
#include "startup/settings.h"

namespace orv::server {

// The main window's server box as the thread sees it. Both calls may come from the worker.
struct 服务器框 {
    virtual ~服务器框() = default;
    virtual bool 已存在() = 0;  // whether the box can be filled now
    // Title, icon, players, latency and message of the day, then the box is shown.
    virtual void 显示(const std::string& 名称, const 服务器状态信息& 信息) = 0;
};

struct 服务器状态参数 {
    std::string 统一登录地址;                 // the API base ending in "/"
    设置 配置{std::string()};                 // receives "ServerIP"
    服务器设置 连接;                          // the ping's time limits
    std::chrono::milliseconds 等待步长{100};  // between two looks for the box
};

// Told the server's name and address as soon as the metadata has been read, on the worker.
using 元数据回报 = std::function<void(const auth::统一登录元数据&)>;

// The thread's whole work; returns when the box has been filled, a step failed or 停止 was
// requested (every wait, the metadata read and the ping included, ends within a second then).
void 服务器状态线程(const 服务器状态参数& 参数, 服务器框& 框, const 元数据回报& 回报,
                    std::stop_token 停止);

// Owns the thread: starts it at construction, stops and joins it at destruction. The box and
// the report must outlive it.
class 服务器状态任务 {
  public:
    服务器状态任务(服务器状态参数 参数, 服务器框& 框, 元数据回报 回报 = {});
    ~服务器状态任务();
    服务器状态任务(const 服务器状态任务&) = delete;
    服务器状态任务& operator=(const 服务器状态任务&) = delete;

    void 停止();  // requests the stop and waits for the thread
    bool 已结束() const;

  private:
    std::atomic<bool> 已结束_{false};
    std::jthread 线程_;
};

}  // namespace orv::server
