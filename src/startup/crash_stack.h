// The call stack of the program's own routines, per thread: a routine names itself on entry
// ("OrvLauncher." + module + "." + routine) and the name is dropped when it returns or unwinds.
// The crash report lists the names active on the failing thread. Entries are pointers to string
// literals in a fixed per-thread array, so a signal handler can read them as they stand.
#pragma once
#include <atomic>

namespace orv {

inline constexpr int 调用栈容量 = 64;

struct 线程调用栈 {
    const char* 名称[调用栈容量];
    int 深度;     // may exceed the capacity: deeper names are counted, not kept
    bool 已准备;  // the thread has had its first-entry preparation (its alternate signal stack)
};

extern constinit thread_local 线程调用栈 本线程调用栈;

// First entry on a thread: prepares it for crash capture once capture is installed.
void 调用栈_准备本线程() noexcept;

class 例程守卫 {
  public:
    explicit 例程守卫(const char* 名称) noexcept {
        线程调用栈& s = 本线程调用栈;
        if (!s.已准备) [[unlikely]]
            调用栈_准备本线程();
        if (s.深度 < 调用栈容量) s.名称[s.深度] = 名称;
        // A handler running on this thread must see the name before the new depth.
        std::atomic_signal_fence(std::memory_order_release);
        ++s.深度;
    }
    ~例程守卫() {
        std::atomic_signal_fence(std::memory_order_release);
        --本线程调用栈.深度;
    }
    例程守卫(const 例程守卫&) = delete;
    例程守卫& operator=(const 例程守卫&) = delete;
};

// The calling thread's names, innermost first, up to `最多`; their number. `总深度` receives
// the full depth (more than returned when names were too deep to keep). Async-signal-safe.
int 调用栈_取本线程(const char** 名称, int 最多, int& 总深度) noexcept;

}  // namespace orv

#define ORV_例程_拼接2(a, b) a##b
#define ORV_例程_拼接(a, b) ORV_例程_拼接2(a, b)
// Names the enclosing routine on this thread's call stack until the scope ends.
#define ORV_例程(模块, 例程) \
    ::orv::例程守卫 ORV_例程_拼接(orv_例程守卫_, __LINE__)("OrvLauncher." 模块 "." 例程)
