/*
 * Holds each thread's stack of routine names and copies it out for the report.
 */
#include "startup/crash_stack.h"

#include "platform/crash_signals.h"
#include "startup/crash_capture.h"

namespace orv {

constinit thread_local 线程调用栈 本线程调用栈{};

void 调用栈_准备本线程() noexcept {
    本线程调用栈.已准备 = true;
    if (崩溃捕获_已安装()) platform::故障信号_准备本线程();
}

int 调用栈_取本线程(const char** 名称, int 最多, int& 总深度) noexcept {
    const 线程调用栈& s = 本线程调用栈;
    总深度 = s.深度;
    // At depth 70 only 64 names exist, so reading starts at index 63.
    int kept = s.深度 < 调用栈容量 ? s.深度 : 调用栈容量;
    int n = 0;
    for (int i = kept - 1; i >= 0 && n < 最多; --i) 名称[n++] = s.名称[i];
    return n;
}

}  // namespace orv
