// The failure report: the text the crash log holds and the error-report window shows. Built in
// a fixed buffer from plain values, so the crash handler can build it in a signal handler.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/crash_signals.h"
#include "platform/crash_text.h"

namespace orv {

// Codes of the fatal errors that are no processor fault ("错误代码：").
enum class 运行时错误代码 : int {
    未处理的异常 = 1,  // an exception left a thread or a noexcept routine
    终止 = 2,          // std::terminate without an exception
    检查失败 = 3,      // one of the program's own checks
    中止 = 4,          // abort(): a failed library assertion, a damaged heap
};

struct 报告现场 {
    const platform::故障信息* 故障 = nullptr;        // null for a fatal error
    运行时错误代码 错误代码 = 运行时错误代码::终止;  // fatal errors only
    std::string_view 错误信息;                       // fatal errors only
    std::string_view 模块位置;            // faults: "module+0xOFFSET" of the failing instruction
    const char* const* 调用栈 = nullptr;  // innermost first
    int 调用栈数 = 0;
    int 调用栈总深度 = 0;  // more than 调用栈数 when names were too deep to keep
    long 线程号 = 0;
    long 进程号 = 0;
    std::string_view 版本;
    std::string_view 时间;
};

// What "错误信息" names for a fault kind ("访问无效内存", ...).
std::string_view 故障说明(platform::故障类型 类型) noexcept;

// The report as UTF-8 lines ending in CR LF.
void 报告_写(platform::定长文本& out, const 报告现场& r) noexcept;

}  // namespace orv
