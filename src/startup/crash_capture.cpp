#include "startup/crash_capture.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <exception>

#include "platform/backtrace.h"
#include "platform/crash_gbk.h"
#include "platform/crash_io.h"
#include "startup/crash_stack.h"

namespace orv {

namespace {

// Everything the handler reads, prepared at installation; the handler itself only fills the
// buffers (one failure is handled at a time, see 进入处理).
struct 捕获设置 {
    char 运行目录[PATH_MAX];
    char 程序[PATH_MAX];
    char 版本[64];
    bool 错误报告进程;
};
constinit 捕获设置 g_settings{};
std::atomic<bool> g_installed{false};

constinit platform::定长缓冲<2048> g_message;
constinit platform::定长缓冲<32768> g_report;
constinit platform::定长缓冲<32768> g_dump;
char g_gbk[65536];
char g_dump_name[32];
char g_log_name[32];

// The thread handling a failure, and how far it got: a second failure on another thread waits
// for the process to end; one inside the handler still restarts the program once.
std::atomic<long> g_owner{0};
std::atomic<bool> g_restart_tried{false};

void copy_text(std::string_view from, char* to, size_t capacity) {
    size_t n = from.size() < capacity - 1 ? from.size() : capacity - 1;
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
    to[n] = '\0';
}

[[noreturn]] void restart_and_end(std::string_view report = {}) noexcept {
    if (!g_settings.错误报告进程 && !g_restart_tried.exchange(true) && g_settings.程序[0] != '\0')
        platform::崩溃_启动自身(g_settings.程序, 错误报告参数.data());
    platform::崩溃_写标准错误(report);
    platform::崩溃_结束进程(0);
}

void 进入处理() noexcept {
    long me = platform::崩溃_线程号();
    long expected = 0;
    if (g_owner.compare_exchange_strong(expected, me)) return;
    if (expected == me) restart_and_end();  // the handler itself failed
    platform::崩溃_停住本线程();
}

// The dump: what happened, the registers, the return addresses and the memory map.
void write_dump(platform::崩溃文件& file, const platform::故障信息& f) {
    platform::定长文本& t = g_dump;
    t.清空();
    t.加("OrvLauncher crash dump\n");
    t.加("signal ").加(platform::信号名(f.信号)).加(" (").加十进制(f.信号).加("), code ");
    t.加(platform::信号代码名(f.信号, f.信号代码)).加(" (").加十进制(f.信号代码).加(")\n");
    if (f.类型 == platform::故障类型::外部信号)
        t.加("sent by process ").加十进制(f.发送进程);
    else
        t.加("address ").加地址(f.目标地址);
    t.加(", instruction ").加地址(f.指令地址).加(" ");
    platform::回溯_写模块位置(t, f.指令地址);
    t.加("\nprocess ")
        .加十进制(platform::崩溃_进程号())
        .加(", thread ")
        .加十进制(platform::崩溃_线程号());
    t.加(", version ").加(g_settings.版本).加(", time ");
    platform::崩溃_写时间(t);
    t.加("\n\nregisters:\n");
    platform::故障_写寄存器(t, f.上下文);
    t.加("\nbacktrace (the handler's own frames first):\n");
    uintptr_t frames[64];
    int n = platform::回溯_取(frames, 64);
    for (int i = 0; i < n; ++i) {
        t.加('#').加十进制(i).加(' ').加地址(frames[i]).加(' ');
        platform::回溯_写模块位置(t, frames[i]);
        t.加('\n');
    }
    t.加("\nmemory map:\n");
    file.写(t.文本());
    file.写内存映射();
}

// Builds the report on the failing thread and hands it to the global handler.
[[noreturn]] void report(const platform::故障信息* f, 运行时错误代码 code,
                         std::string_view message) noexcept {
    // The handler's own name goes on the stack as it stands: the first-entry preparation
    // allocates and must not run here.
    本线程调用栈.已准备 = true;
    ORV_例程("公用集", "全局_错误处理");
    const char* names[调用栈容量];
    报告现场 r;
    r.故障 = f;
    r.错误代码 = code;
    r.错误信息 = message;
    r.调用栈 = names;
    r.调用栈数 = 调用栈_取本线程(names, 调用栈容量, r.调用栈总深度);
    r.线程号 = platform::崩溃_线程号();
    r.进程号 = platform::崩溃_进程号();
    r.版本 = g_settings.版本;
    platform::定长缓冲<64> where;
    if (f != nullptr) platform::回溯_写模块位置(where, f->指令地址);
    r.模块位置 = where.文本();
    platform::定长缓冲<64> time;
    platform::崩溃_写时间(time);
    r.时间 = time.文本();
    g_report.清空();
    报告_写(g_report, r);
    全局_错误处理({g_report.文本(), f});
}

void on_fault(const platform::故障信息& f) {
    进入处理();
    if (f.类型 == platform::故障类型::中止)
        report(nullptr, 运行时错误代码::中止, "程序中止（abort）：库的检查失败或内存已损坏");
    report(&f, 运行时错误代码::终止, {});
}

void on_terminate() noexcept {
    进入处理();
    g_message.清空();
    运行时错误代码 code = 运行时错误代码::终止;
    if (std::exception_ptr e = std::current_exception()) {
        code = 运行时错误代码::未处理的异常;
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            g_message.加("未处理的异常：").加(x.what());
        } catch (...) {
            g_message.加("未处理的异常（不是 std::exception）");
        }
    } else {
        g_message.加("程序调用了 std::terminate");
    }
    report(nullptr, code, g_message.文本());
}

}  // namespace

bool 崩溃捕获_安装(const 崩溃捕获设置& 设置) {
    copy_text(设置.运行目录.empty() ? std::string_view(".") : std::string_view(设置.运行目录),
              g_settings.运行目录, sizeof g_settings.运行目录);
    copy_text(设置.版本, g_settings.版本, sizeof g_settings.版本);
    g_settings.错误报告进程 = 设置.错误报告进程;
    if (!platform::崩溃_本程序路径(g_settings.程序, sizeof g_settings.程序))
        g_settings.程序[0] = '\0';
    copy_text(崩溃转储文件名, g_dump_name, sizeof g_dump_name);
    copy_text(崩溃日志文件名, g_log_name, sizeof g_log_name);
    platform::GBK表_建立();
    platform::回溯_预备();
    std::set_terminate(on_terminate);
    bool ok = platform::故障信号_安装(on_fault);
    本线程调用栈.已准备 = true;
    g_installed.store(true);
    return ok;
}

bool 崩溃捕获_已安装() noexcept {
    return g_installed.load(std::memory_order_relaxed);
}

bool 启动参数_仅错误报告(int argc, const char* const* argv) noexcept {
    return argc == 2 && argv[1] != nullptr && std::string_view(argv[1]) == 错误报告参数;
}

bool 崩溃捕获_入口安装(int argc, const char* const* argv, const std::string& 运行目录,
                       std::string_view 版本) {
    const bool error_report = 启动参数_仅错误报告(argc, argv);
    崩溃捕获_安装({运行目录, std::string(版本), error_report});
    return error_report;
}

void 全局_错误处理(const 崩溃现场& 现场) noexcept {
    if (g_settings.错误报告进程) {
        platform::崩溃_写标准错误(现场.报告);
        platform::崩溃_结束进程(0);
    }
    {
        platform::崩溃文件 dump(g_settings.运行目录, g_dump_name);
        if (现场.故障 != nullptr) write_dump(dump, *现场.故障);
        dump.提交();
    }
    {
        size_t n = platform::GBK表_转换(现场.报告, g_gbk, sizeof g_gbk);
        platform::崩溃文件 log(g_settings.运行目录, g_log_name);
        log.写(std::string_view(g_gbk, n));
        log.提交();
    }
    // Last, after the files and the restart: a full pipe on stderr could block the write.
    restart_and_end(现场.报告);
}

void 运行时错误(运行时错误代码 代码, std::string_view 信息) noexcept {
    进入处理();
    report(nullptr, 代码, 信息);
}

}  // namespace orv
