// Runs the settings window's log-in and log-out off the UI thread: one request at a time on a
// worker the controller owns. The result goes to the callback on the worker's thread (a
// window's adapter queues it to its own thread); a request stopped because the controller is
// going away delivers nothing.
#pragma once
#include <atomic>
#include <functional>
#include <thread>

#include "auth/account_actions.h"

namespace orv::auth {

enum class 账户请求 { 登录, 退出 };

class 账户请求控制器 {
  public:
    using 完成回调 = std::function<void(账户结果)>;

    explicit 账户请求控制器(账户环境 环境);
    // Stops a running request (its exchange ends at once) and waits for the worker.
    ~账户请求控制器();
    账户请求控制器(const 账户请求控制器&) = delete;
    账户请求控制器& operator=(const 账户请求控制器&) = delete;

    // False, and nothing started, while an earlier request still runs.
    bool 开始(账户请求 请求, 账户表单 表单, 账户状态 状态, 完成回调 完成);
    // From 开始 until the callback has returned.
    bool 忙() const { return 忙_; }

  private:
    账户环境 环境_;
    std::atomic<bool> 忙_{false};
    std::jthread 线程_;  // last member: stopped and joined before the others go
};

}  // namespace orv::auth
