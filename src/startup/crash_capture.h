// Crash capture, installed first thing at program entry: a processor fault or a fatal error on
// any thread ends in 全局_错误处理, which saves the dump and the log in the run folder, starts a
// fresh copy of the program with "-error" (the error-report window) and ends the process.
#pragma once
#include <string>
#include <string_view>

#include "platform/crash_signals.h"
#include "startup/crash_report.h"

namespace orv {

inline constexpr std::string_view 崩溃转储文件名 = "OrvCrash.dmp";
inline constexpr std::string_view 崩溃日志文件名 = "OrvCrash.log";
inline constexpr std::string_view 错误报告参数 = "-error";

struct 崩溃捕获设置 {
    std::string 运行目录;  // where the dump and the log go
    std::string 版本;      // named in the report
    // The "-error" process: a failure of its own is reported on stderr only, leaving the files
    // of the failure being reported alone, and never restarts (no crash loop).
    bool 错误报告进程 = false;
};

// Takes over faults and std::terminate for every thread; the calling thread and every thread
// that later enters a named routine (startup/crash_stack.h) get an alternate signal stack.
// Everything the handler needs is prepared here, so that it allocates nothing. Call once, early,
// before other threads start. False when a signal could not be taken over.
bool 崩溃捕获_安装(const 崩溃捕获设置& 设置);
bool 崩溃捕获_已安装() noexcept;

// The command line that asks for the error-report window only: exactly one argument, "-error".
bool 启动参数_仅错误报告(int argc, const char* const* argv) noexcept;

// The program entry's first step: the capture installed for the run folder, as the error-report
// process when the command line asks for it. True for that process (show the window only).
bool 崩溃捕获_入口安装(int argc, const char* const* argv, const std::string& 运行目录,
                       std::string_view 版本);

// What the capture hands over: the report text (UTF-8) and, for a processor fault, the fault
// with its context (null for other failures).
struct 崩溃现场 {
    std::string_view 报告;
    const platform::故障信息* 故障 = nullptr;
};

// Writes OrvCrash.dmp (registers, backtrace and memory map of a fault; empty for any other
// failure) and OrvCrash.log (the report in GBK), starts the program again with "-error" and
// ends the process with exit code 0. Async-signal-safe; never returns.
[[noreturn]] void 全局_错误处理(const 崩溃现场& 现场) noexcept;

// A fatal error found by the program itself: reported like a fault ("运行时出错!"), never
// returns.
[[noreturn]] void 运行时错误(运行时错误代码 代码, std::string_view 信息) noexcept;

}  // namespace orv

#define ORV_检查_文本2(x) #x
#define ORV_检查_文本(x) ORV_检查_文本2(x)
// A condition the program relies on; when false, the fatal-error report names it and its place.
#define ORV_检查(条件)                                           \
    ((条件) ? void()                                             \
            : ::orv::运行时错误(::orv::运行时错误代码::检查失败, \
                                "检查失败：" #条件 " (" __FILE__ ":" ORV_检查_文本(__LINE__) ")"))
