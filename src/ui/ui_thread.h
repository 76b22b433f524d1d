// Workers reach windows only through the UI thread: setters are queued in the order they are
// issued, questions block the worker until answered. A waiting worker still honours its stop
// token, and gives up when the window it asked has gone, so quitting never hangs on a question
// nobody will answer.
#pragma once
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <utility>

namespace orv::ui {

// Queued to 上下文's thread; dropped if 上下文 is gone by then.
inline void 在界面线程执行(QObject* 上下文, std::function<void()> 动作) {
    if (QThread::currentThread() == 上下文->thread()) return 动作();
    QMetaObject::invokeMethod(上下文, std::move(动作), Qt::QueuedConnection);
}

// Runs 问题 on 上下文's thread and waits for its answer; 落空值 when stopped or when 上下文 went
// away before answering.
template <class T>
T 在界面线程等待(QObject* 上下文, std::function<T()> 问题, std::stop_token 停止 = {},
                 T 落空值 = T{}) {
    if (QThread::currentThread() == 上下文->thread()) return 问题();
    auto 承诺 = std::make_shared<std::promise<T>>();
    auto 答案 = 承诺->get_future();
    auto 已销毁 = std::make_shared<std::atomic<bool>>(false);
    auto 连接 = QObject::connect(上下文, &QObject::destroyed, [已销毁] { *已销毁 = true; });
    QMetaObject::invokeMethod(
        上下文, [承诺, 问题 = std::move(问题)] { 承诺->set_value(问题()); }, Qt::QueuedConnection);
    using namespace std::chrono_literals;
    while (答案.wait_for(50ms) != std::future_status::ready) {
        if (停止.stop_requested() || *已销毁) {
            if (!*已销毁) QObject::disconnect(连接);
            return 落空值;
        }
    }
    QObject::disconnect(连接);
    return 答案.get();
}

}  // namespace orv::ui
