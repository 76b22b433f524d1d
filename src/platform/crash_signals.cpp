/*
 * Turns fault signals into a 故障信息 record and passes it to one registered function. 故障信号_安装 stores
 * that function, prepares the calling thread and then points the signals at on_signal, which
 * classifies the fault and makes the call. The alternate stack and the recorded stack bounds
 * belong to a single thread, so every other thread has to call 故障信号_准备本线程 itself; without that its
 * overflow is not recognised. The functions at the end put registers, signals and codes into words
 * for a report.
 */
#include "platform/crash_signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace orv::platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

// Process-wide and atomic, since any thread may fault while another one installs a handler. Null
// means on_signal goes straight to the default action.
std::atomic<故障处理> g_handler{nullptr};

// A fault this close below the stack's lowest usable address (the guard pages and the kernel's
// gap beneath them), or a stack pointer already there, is an overflow.
constexpr uintptr_t kBelowStack = 1u << 20;
constexpr uintptr_t kAboveStackEnd = 64u << 10;

struct 栈范围 {
    uintptr_t low = 0;
    uintptr_t high = 0;
};
// Constant-initialised, so reading it inside the signal handler runs no initialisation code. A low
// of 0 means the bounds are unknown.
constinit thread_local 栈范围 t_stack{};

// The alternate stack of one thread, with a guard page beneath it, given back at thread end.
struct 备用栈 {
    void* mapping = nullptr;
    size_t size = 0;
    ~备用栈() {
        if (mapping == nullptr) return;
        // The alternate stack is switched off before its memory is unmapped; in the other order a
        // signal arriving in between would run on memory that is gone.
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(mapping, size);
    }
};

size_t page_size() {
    long p = ::sysconf(_SC_PAGESIZE);
    return p > 0 ? static_cast<size_t>(p) : 4096;
}

// Runs ahead of any fault because pthread_getattr_np is not async-signal-safe. If the bounds
// cannot be had, t_stack stays zero and faults on this thread are never called overflows.
void note_stack_bounds() {
    pthread_attr_t attr;
    if (::pthread_getattr_np(::pthread_self(), &attr) != 0) return;
    void* low = nullptr;
    size_t size = 0;
    if (::pthread_attr_getstack(&attr, &low, &size) == 0 && low != nullptr) {
        t_stack.low = reinterpret_cast<uintptr_t>(low);
        t_stack.high = t_stack.low + size;
    }
    ::pthread_attr_destroy(&attr);
}

bool is_overflow(uintptr_t address, uintptr_t sp) {
    const 栈范围 s = t_stack;
    if (s.low == 0) return false;
    auto near_end = [&](uintptr_t a) {
        // With low at 0x7F0000100000, addresses from 0x7F0000000000 up to but not including
        // 0x7F0000110000 count as the stack's end. Adding to a, instead of subtracting from low,
        // avoids wrapping below zero when low is small.
        return a + kBelowStack >= s.low && a < s.low + kAboveStackEnd;
    };
    // The stack pointer is tried as well, because the touched address alone may lie outside the
    // window. An sp of 0 means the context gave none.
    return near_end(address) || (sp != 0 && near_end(sp));
}

#if defined(__x86_64__)
uintptr_t context_pc(const ucontext_t* uc) {
    return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
}
uintptr_t context_sp(const ucontext_t* uc) {
    return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
}
访问方式 context_access(const ucontext_t* uc) {
    // Bit 1 of the page-fault error code: the access was a write.
    return (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0 ? 访问方式::写入 : 访问方式::读取;
}
#elif defined(__aarch64__)
uintptr_t context_pc(const ucontext_t* uc) {
    return static_cast<uintptr_t>(uc->uc_mcontext.pc);
}
uintptr_t context_sp(const ucontext_t* uc) {
    return static_cast<uintptr_t>(uc->uc_mcontext.sp);
}
访问方式 context_access(const ucontext_t*) {
    return 访问方式::未知;
}
#else
uintptr_t context_pc(const ucontext_t*) {
    return 0;
}
uintptr_t context_sp(const ucontext_t*) {
    return 0;
}
访问方式 context_access(const ucontext_t*) {
    return 访问方式::未知;
}
#endif

// A first classification by signal and code alone; SIGSEGV and SIGBUS take the default. on_signal
// may still change the result to 外部信号 or 栈溢出, which need the sender or the addresses.
故障类型 kind_of(int sig, int code) {
    switch (sig) {
        case SIGFPE:
            return 故障类型::除零;
        case SIGILL:
            return code == ILL_PRVOPC || code == ILL_PRVREG ? 故障类型::特权指令
                                                            : 故障类型::非法指令;
        case SIGTRAP:
            return 故障类型::断点;
        case SIGABRT:
            return 故障类型::中止;
        default:
            return 故障类型::无效内存;
    }
}

void on_signal(int sig, siginfo_t* info, void* context) {
    const auto* uc = static_cast<const ucontext_t*>(context);
    故障信息 f;
    f.信号 = sig;
    f.信号代码 = info != nullptr ? info->si_code : 0;
    f.类型 = kind_of(sig, f.信号代码);
    f.指令地址 = uc != nullptr ? context_pc(uc) : 0;
    f.栈指针 = uc != nullptr ? context_sp(uc) : 0;
    f.上下文 = context;
    // kill() and sigqueue() fill si_pid where a fault would put the address.
    if (info != nullptr && (info->si_code == SI_USER || info->si_code == SI_QUEUE)) {
        // raise() and abort() send SI_TKILL, which is not matched here, so an abort() keeps 中止.
        f.类型 = 故障类型::外部信号;
        f.发送进程 = static_cast<int>(info->si_pid);
    } else if (info != nullptr) {
        f.目标地址 = reinterpret_cast<uintptr_t>(info->si_addr);
    }
    if (f.类型 != 故障类型::外部信号 && (sig == SIGSEGV || sig == SIGBUS)) {
        f.访问 = uc != nullptr ? context_access(uc) : 访问方式::未知;
        if (sig == SIGSEGV && is_overflow(f.目标地址, f.栈指针)) f.类型 = 故障类型::栈溢出;
    }
    if (故障处理 handler = g_handler.load(); handler != nullptr) handler(f);
    // No handler (or one that came back): die of the signal as if nobody had caught it.
    struct sigaction dfl {};
    // The default action must be back before raise, or the signal would enter this function again.
    // SA_NODEFER leaves the signal unblocked, so raise takes effect at once; _exit is the
    // fallback, with 139 for SIGSEGV (128 + 11).
    dfl.sa_handler = SIG_DFL;
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

}  // namespace

void 故障信号_准备本线程() {
    // Being thread_local, it is destroyed when the thread ends, which frees the stack. A filled
    // mapping marks the thread as prepared; after a failure it stays null, so the next call tries
    // again.
    thread_local 备用栈 alternate;
    if (alternate.mapping != nullptr) return;
    note_stack_bounds();
    // Room for the report's formatting and the unwinder, whatever the kernel's minimum.
    long minimum = ::sysconf(_SC_SIGSTKSZ);
    // A system minimum of 8192 gives 32768, so the 256 KiB floor wins; the fourfold value takes
    // over only above 65536. An unknown minimum (-1) counts as 0.
    size_t usable =
        std::max<size_t>(256u << 10, minimum > 0 ? static_cast<size_t>(minimum) * 4 : 0);
    size_t guard = page_size();
    size_t size = usable + guard;
    void* mapping = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) return;
    ::mprotect(mapping, guard, PROT_NONE);
    stack_t ss{};
    // Stacks grow downwards, so the guard page sits at the low end and the usable part starts just
    // above it. Running off the alternate stack then faults instead of overwriting whatever is
    // mapped below.
    ss.ss_sp = static_cast<char*>(mapping) + guard;
    ss.ss_size = usable;
    if (::sigaltstack(&ss, nullptr) != 0) {
        ::munmap(mapping, size);
        return;
    }
    // Recorded only once the kernel has accepted the stack, so the destructor never disables or
    // unmaps one that was not installed.
    alternate.mapping = mapping;
    alternate.size = size;
}

bool 故障信号_安装(故障处理 处理) {
    // Stored before any signal is taken over, so a fault during installation already finds the
    // function.
    g_handler.store(处理);
    故障信号_准备本线程();
    bool ok = true;
    for (int sig : kSignals) {
        struct sigaction sa {};
        sa.sa_sigaction = on_signal;
        // SA_NODEFER: a fault inside the handler reaches it again (which ends the process at
        // once) instead of being blocked, which would let the kernel kill us silently.
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
        ::sigemptyset(&sa.sa_mask);
        // sigaction stands to the left of && so that it runs for every signal, even after an
        // earlier one failed.
        ok = ::sigaction(sig, &sa, nullptr) == 0 && ok;
    }
    return ok;
}

// Appends to the caller's fixed buffer only, as a signal handler must not allocate. Values have
// full address width: on a 64-bit machine an rax of 42 becomes "rax 0x000000000000002A".
void 故障_写寄存器(定长文本& out, const void* 上下文) {
    if (上下文 == nullptr) return;
    const auto* uc = static_cast<const ucontext_t*>(上下文);
#if defined(__x86_64__)
    static constexpr struct {
        const char* name;
        int reg;
    } kRegs[] = {{"rip", REG_RIP}, {"rsp", REG_RSP},    {"rbp", REG_RBP}, {"rax", REG_RAX},
                 {"rbx", REG_RBX}, {"rcx", REG_RCX},    {"rdx", REG_RDX}, {"rsi", REG_RSI},
                 {"rdi", REG_RDI}, {"r8", REG_R8},      {"r9", REG_R9},   {"r10", REG_R10},
                 {"r11", REG_R11}, {"r12", REG_R12},    {"r13", REG_R13}, {"r14", REG_R14},
                 {"r15", REG_R15}, {"eflags", REG_EFL}, {"err", REG_ERR}, {"trapno", REG_TRAPNO},
                 {"cr2", REG_CR2}};
    for (const auto& r : kRegs)
        out.加(r.name)
            .加(' ')
            .加地址(static_cast<uintptr_t>(uc->uc_mcontext.gregs[r.reg]))
            .加("\r\n");
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i)
        out.加('x').加十进制(i).加(' ').加地址(uc->uc_mcontext.regs[i]).加("\r\n");
    out.加("sp ").加地址(uc->uc_mcontext.sp).加("\r\n");
    out.加("pc ").加地址(uc->uc_mcontext.pc).加("\r\n");
    out.加("pstate ").加地址(uc->uc_mcontext.pstate).加("\r\n");
#else
    (void)uc;
    out.加("(registers of this processor are not listed)\r\n");
#endif
}

const char* 信号名(int 信号) {
    switch (信号) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGTRAP:
            return "SIGTRAP";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "?";
    }
}

const char* 信号代码名(int 信号, int 代码) {
    // These codes can come with any signal, so they are tested first. The rest are numbered anew
    // for each signal: SEGV_MAPERR, BUS_ADRALN and FPE_INTDIV are all 1 on Linux, so the number
    // means nothing without its signal.
    if (代码 == SI_USER) return "SI_USER";
    if (代码 == SI_QUEUE) return "SI_QUEUE";
    if (代码 == SI_TKILL) return "SI_TKILL";
    if (代码 == SI_KERNEL) return "SI_KERNEL";
    switch (信号) {
        case SIGSEGV:
            if (代码 == SEGV_MAPERR) return "SEGV_MAPERR";
            if (代码 == SEGV_ACCERR) return "SEGV_ACCERR";
            break;
        case SIGBUS:
            if (代码 == BUS_ADRALN) return "BUS_ADRALN";
            if (代码 == BUS_ADRERR) return "BUS_ADRERR";
            if (代码 == BUS_OBJERR) return "BUS_OBJERR";
            break;
        case SIGFPE:
            if (代码 == FPE_INTDIV) return "FPE_INTDIV";
            if (代码 == FPE_INTOVF) return "FPE_INTOVF";
            if (代码 == FPE_FLTDIV) return "FPE_FLTDIV";
            if (代码 == FPE_FLTOVF) return "FPE_FLTOVF";
            if (代码 == FPE_FLTUND) return "FPE_FLTUND";
            if (代码 == FPE_FLTRES) return "FPE_FLTRES";
            if (代码 == FPE_FLTINV) return "FPE_FLTINV";
            break;
        case SIGILL:
            if (代码 == ILL_ILLOPC) return "ILL_ILLOPC";
            if (代码 == ILL_ILLOPN) return "ILL_ILLOPN";
            if (代码 == ILL_PRVOPC) return "ILL_PRVOPC";
            if (代码 == ILL_PRVREG) return "ILL_PRVREG";
            break;
        case SIGTRAP:
            if (代码 == TRAP_BRKPT) return "TRAP_BRKPT";
            if (代码 == TRAP_TRACE) return "TRAP_TRACE";
            break;
    }
    return "?";
}

}  // namespace orv::platform
