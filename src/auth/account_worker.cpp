/*
 * Runs one log-in or log-out at a time on a worker thread, with 忙_ deciding whether a new request
 * may start.
 */
#include "auth/account_worker.h"

namespace orv::auth {

账户请求控制器::账户请求控制器(账户环境 环境) : 环境_(std::move(环境)) {}

账户请求控制器::~账户请求控制器() {
    线程_.request_stop();
    if (线程_.joinable()) 线程_.join();
}

bool 账户请求控制器::开始(账户请求 请求, 账户表单 表单, 账户状态 状态, 完成回调 完成) {
    if (忙_.exchange(true)) return false;
    if (线程_.joinable()) 线程_.join();  // the last request has ended: only its thread is left
    线程_ = std::jthread([this, 请求, form = std::move(表单), account = std::move(状态),
                          done = std::move(完成)](std::stop_token stop) {
        账户结果 result = 请求 == 账户请求::登录 ? 账户_登录(form, account, 环境_, stop)
                                                 : 账户_退出(form, account, 环境_, stop);
        if (!stop.stop_requested() && done) done(std::move(result));
        // Cleared last: 开始 called from inside the callback returns false instead of making the
        // worker join itself.
        忙_ = false;
    });
    return true;
}

}  // namespace orv::auth
