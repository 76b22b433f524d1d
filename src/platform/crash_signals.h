// Processor faults as signals: one process-wide handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP and SIGABRT, run on an alternate signal stack so that a thread whose own stack has
// overflowed is still reported. Everything the handler reaches is async-signal-safe.
#pragma once
#include <cstdint>

#include "platform/crash_text.h"

namespace orv::platform {

enum class 故障类型 {
    无效内存,  // SIGSEGV, SIGBUS
    除零,      // SIGFPE
    非法指令,  // SIGILL
    特权指令,  // SIGILL for a privileged opcode or register
    断点,      // SIGTRAP
    栈溢出,    // SIGSEGV at the end of the thread's stack
    中止,      // SIGABRT: abort(), a failed library assertion; no processor fault
    外部信号,  // any of them sent with kill() or sigqueue(): nothing failed in the program
};

enum class 访问方式 { 未知, 读取, 写入 };

struct 故障信息 {
    int 信号 = 0;
    int 信号代码 = 0;  // si_code
    故障类型 类型 = 故障类型::无效内存;
    uintptr_t 指令地址 = 0;  // where the failing instruction is
    uintptr_t 目标地址 = 0;  // the address touched (memory faults), else where the fault arose;
                             // 0 for a signal sent from outside
    int 发送进程 = 0;        // a signal sent from outside: the sender's process id, 0 if unknown
    uintptr_t 栈指针 = 0;
    访问方式 访问 = 访问方式::未知;
    const void* 上下文 = nullptr;  // the interrupted thread's ucontext_t
};

// Runs on the failing thread, on its alternate stack, and must not return.
using 故障处理 = void (*)(const 故障信息&);

// Installs the handler for every thread and prepares the calling thread (see below). False when
// a signal could not be taken over.
bool 故障信号_安装(故障处理 处理);

// Gives the calling thread its alternate signal stack (released when the thread ends) and
// notes its stack bounds, by which an overflow is told from other faults. Idempotent.
void 故障信号_准备本线程();

// The registers of a fault's context, one "name value" pair per line ending in "\r\n".
void 故障_写寄存器(定长文本& out, const void* 上下文);

// "SIGSEGV" and the like, and the name of a si_code ("SEGV_MAPERR"); "?" when unknown.
const char* 信号名(int 信号);
const char* 信号代码名(int 信号, int 代码);

}  // namespace orv::platform
