// The owner's handle on launches: runs one launch at a time on a thread of its own, from a
// snapshot the owner took, and hands the result to the owner's callback. Quitting stops the
// launch wherever it waits (file check, downloads, log-in, the game monitor, the debug script)
// and joins its thread; the destructor does the same.
#pragma once
#include <atomic>
#include <functional>
#include <thread>

#include "launch/launch_thread.h"

namespace orv::launch {

class 启动控制器 {
  public:
    // Called once per launch on the launch thread, as its last act; the owner applies the
    // result on its own thread (a window queues it to the UI thread).
    using 完成回调 = std::function<void(启动结果)>;

    explicit 启动控制器(启动界面& 界面);
    ~启动控制器();  // stops the launch and waits for its thread
    启动控制器(const 启动控制器&) = delete;
    启动控制器& operator=(const 启动控制器&) = delete;

    // Starts a launch; false (and nothing started) while the last one still runs.
    bool 开始(启动快照 快照, 完成回调 回调);
    bool 运行中() const { return 运行中_; }
    // Asks the launch to stop; returns at once.
    void 请求停止();
    // Asks the launch to stop and waits for its thread to end.
    void 停止();

  private:
    启动界面& 界面_;
    std::atomic<bool> 运行中_{false};
    std::jthread 线程_;
};

}  // namespace orv::launch
