// Lets the event loop run until a condition holds or the time is up (then false).
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace orv::ui::test {

inline bool 等待直到(const std::function<bool()>& 条件, int 毫秒 = 5000) {
    QElapsedTimer 计时;
    计时.start();
    while (!条件()) {
        if (计时.elapsed() > 毫秒) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

inline void 运行事件(int 毫秒) {
    等待直到([] { return false; }, 毫秒);
}

}  // namespace orv::ui::test
