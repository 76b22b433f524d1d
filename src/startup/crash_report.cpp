/*
 * Composes the crash report as text in a buffer the caller owns, working only from views, numbers
 * and pointers gathered beforehand, so that it can run inside a failure handler. Whether a fault
 * is attached decides the heading and details; the call stack and a line of process data follow in
 * both cases.
 */
#include "startup/crash_report.h"

namespace orv {

namespace {

constexpr std::string_view kEol = "\r\n";

void write_call_stack(platform::定长文本& out, const 报告现场& r) {
    out.加("CallStack:").加(kEol);
    for (int i = 0; i < r.调用栈数; ++i) out.加(r.调用栈[i]).加(kEol);
    // The recorded names can be fewer than the real depth: 3 recorded of 5 gives a line saying 2
    // are missing.
    if (r.调用栈总深度 > r.调用栈数)
        out.加("……另有 ").加十进制(r.调用栈总深度 - r.调用栈数).加(" 层未记录").加(kEol);
}

void write_more(platform::定长文本& out, const 报告现场& r) {
    out.加("附属信息：");
    // The signal part needs a fault; without one the line starts at the thread number.
    if (r.故障 != nullptr) {
        out.加("信号 ").加(platform::信号名(r.故障->信号)).加(" (").加十进制(r.故障->信号).加(")");
        out.加(", 代码 ").加(platform::信号代码名(r.故障->信号, r.故障->信号代码));
        out.加(" (").加十进制(r.故障->信号代码).加(") | ");
    }
    out.加("线程 ").加十进制(r.线程号).加(" | 进程 ").加十进制(r.进程号);
    out.加(" | 版本 ").加(r.版本).加(" | 时间 ").加(r.时间).加(kEol);
}

}  // namespace

std::string_view 故障说明(platform::故障类型 类型) noexcept {
    using K = platform::故障类型;
    switch (类型) {
        case K::无效内存:
            return "访问无效内存";
        case K::除零:
            return "非法除0异常";
        case K::栈溢出:
            return "线程堆栈溢出异常";
        case K::非法指令:
            return "非法CPU指令";
        case K::特权指令:
            return "无法执行Ring0指令";
        case K::断点:
            return "int3调试中断";
        case K::中止:
            return "程序中止";
        case K::外部信号:
            return "收到其他进程发来的信号";
    }
    // Reached only by a value outside the enumerators, since the switch has no default.
    return "未知异常";
}

void 报告_写(platform::定长文本& out, const 报告现场& r) noexcept {
    // Without a fault there is no signal or instruction address to print, so the program's own
    // error code and message take their place.
    if (r.故障 == nullptr) {
        out.加("运行时出错!").加(kEol);
        out.加("错误代码：").加十进制(static_cast<int>(r.错误代码)).加(kEol);
        out.加("错误信息：").加(r.错误信息).加(kEol);
    } else {
        const platform::故障信息& f = *r.故障;
        out.加("警告:程序发生错误").加(kEol);
        out.加("错误代码:").加十进制(f.信号).加(" (").加(platform::信号名(f.信号)).加('/');
        out.加(platform::信号代码名(f.信号, f.信号代码)).加(')').加(kEol);
        out.加("错误信息:").加(故障说明(f.类型)).加(kEol);
        out.加("发生位置:").加地址(f.指令地址).加(kEol);
        out.加("相对地址:[").加(r.模块位置).加(']').加(kEol);
        if (f.类型 == platform::故障类型::无效内存) {
            out.加("尝试的操作：");
            // An access that is neither a write nor a read is reported as unknown.
            out.加(f.访问 == platform::访问方式::写入   ? "写入"
                   : f.访问 == platform::访问方式::读取 ? "读取"
                                                        : "未知");
            out.加(kEol).加("目标地址:").加地址(f.目标地址).加(kEol);
        } else if (f.类型 == platform::故障类型::外部信号 && f.发送进程 > 0) {
            out.加("信号来源:进程 ").加十进制(f.发送进程).加(kEol);
        }
    }
    write_call_stack(out, r);
    write_more(out, r);
}

}  // namespace orv
