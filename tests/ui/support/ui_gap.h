// Measures whether the UI thread is ever held up: a repeating 10 ms timer notes its worst gap.
// The time the thread waited for a CPU while ready to run (the kernel's scheduler statistics)
// is left out: the tests share a small machine with builds, and that wait is not blocking.
#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <fstream>

namespace orv::ui::test {

class 界面间隔表 {
  public:
    界面间隔表() {
        节拍_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&节拍_, &QTimer::timeout, [this] { 记一拍(); });
    }
    void 开始() {
        上次_ = -1;
        计时_.start();
        节拍_.start(10);
    }
    void 停止() { 节拍_.stop(); }
    qint64 最长间隔() const { return 最长_; }          // without the waits for a CPU
    qint64 最长原始间隔() const { return 最长原始_; }  // as the clock saw it

  private:
    static qint64 排队毫秒() {
        std::ifstream 统计("/proc/thread-self/schedstat");
        long long 运行纳秒 = 0, 排队纳秒 = 0;
        统计 >> 运行纳秒 >> 排队纳秒;
        return 排队纳秒 / 1000000;
    }
    void 记一拍() {
        const qint64 现在 = 计时_.elapsed(), 排队 = 排队毫秒();
        if (上次_ >= 0) {
            最长原始_ = std::max(最长原始_, 现在 - 上次_);
            最长_ = std::max(最长_, 现在 - 上次_ - (排队 - 上次排队_));
        }
        上次_ = 现在;
        上次排队_ = 排队;
    }

    QTimer 节拍_;
    QElapsedTimer 计时_;
    qint64 上次_ = -1, 上次排队_ = 0, 最长_ = 0, 最长原始_ = 0;
};

}  // namespace orv::ui::test
