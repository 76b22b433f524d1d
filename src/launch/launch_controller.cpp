#include "launch/launch_controller.h"

#include <exception>

namespace orv::launch {

启动控制器::启动控制器(启动界面& 界面) : 界面_(界面) {}

启动控制器::~启动控制器() {
    停止();
}

bool 启动控制器::开始(启动快照 快照, 完成回调 回调) {
    // From the callback itself: that thread cannot wait for its own end.
    if (std::this_thread::get_id() == 线程_.get_id()) return false;
    if (运行中_.exchange(true)) return false;
    if (线程_.joinable()) 线程_.join();  // the last launch has delivered its result
    线程_ =
        std::jthread([this, 快照 = std::move(快照), 回调 = std::move(回调)](std::stop_token 停止) {
            启动结果 result;
            try {
                result = 启动游戏线程(界面_, 快照, 停止);
            } catch (const std::exception& e) {
                // Nothing leaves the thread but the result.
                result.结局 = 启动结局::失败;
                result.消息.push_back(e.what());
            }
            运行中_ = false;
            if (回调) 回调(std::move(result));
        });
    return true;
}

void 启动控制器::请求停止() {
    线程_.request_stop();
}

void 启动控制器::停止() {
    线程_.request_stop();
    if (线程_.joinable() && std::this_thread::get_id() != 线程_.get_id()) 线程_.join();
}

}  // namespace orv::launch
