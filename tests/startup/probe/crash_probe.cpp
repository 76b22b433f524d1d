// A program built only for the tests: it installs the crash capture like the launcher does,
// names routines on its threads and fails in a worker thread in the way its one argument
// says. Started with "-error" (as the capture restarts it), it records its arguments in
// "probe-argv.txt" beside itself and ends, or fails once more when "fault-in-error" is there.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "platform/files.h"
#include "startup/crash_capture.h"
#include "startup/crash_stack.h"

namespace {

using namespace orv;

volatile uintptr_t g_bad_address = 16;
volatile int g_zero = 0;
volatile int g_seven = 7;

[[gnu::noinline]] int 递归(int depth) {
    ORV_例程("探针", "递归");
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (g_zero < 0) return frame[0];  // never: the compiler cannot know
    return 递归(depth + 1) + frame[0];
}

[[gnu::noinline]] void 制造故障(std::string_view mode) {
    ORV_例程("探针", "制造故障");
    if (mode == "removed") {  // as when an update replaced the program while it ran
        char self[4096];
        ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0) self[n] = '\0';
        if (n <= 0 || ::unlink(self) != 0) return;
        mode = "segv";
    }
    if (mode == "segv") *reinterpret_cast<volatile int*>(g_bad_address) = 1;
    if (mode == "read") (void)*reinterpret_cast<volatile int*>(g_bad_address);
    if (mode == "fpe") g_bad_address = static_cast<uintptr_t>(g_seven / g_zero);
    if (mode == "overflow") (void)递归(0);
    if (mode == "trap") {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("int3");
#else
        ::raise(SIGTRAP);
#endif
    }
    if (mode == "ill") __builtin_trap();
    if (mode == "throw") throw std::runtime_error("探针异常");
    if (mode == "terminate") std::terminate();
    if (mode == "check") ORV_检查(g_zero == 1);
    if (mode == "abort") std::abort();
    if (mode == "wait") {  // for a signal from another process: "probe-waiting" holds the pid
        platform::write_file_atomic(platform::executable_folder() + "/probe-waiting",
                                    std::to_string(::getpid()));
        for (int i = 0; i < 600; ++i) ::usleep(100000);
    }
}

void 工作线程(std::string mode) {
    ORV_例程("探针", "工作线程");
    制造故障(mode);
}

void 错误报告(const std::string& folder, int argc, char** argv) {
    ORV_例程("探针", "错误报告");
    std::string record = platform::read_file(folder + "/probe-argv.txt").value_or("");
    for (int i = 1; i < argc; ++i) record += std::string(argv[i]) + "\n";
    platform::write_file_atomic(folder + "/probe-argv.txt", record + "---\n");
    if (platform::file_exists(folder + "/fault-in-error")) 制造故障("segv");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = platform::executable_folder();
    const bool error_report = 崩溃捕获_入口安装(argc, argv, folder, "probe-1");
    ORV_例程("探针", "主程序");
    if (error_report) {
        std::thread worker(错误报告, folder, argc, argv);
        worker.join();
        return 0;
    }
    if (argc != 2) return 2;
    std::thread worker(工作线程, std::string(argv[1]));
    worker.join();
    return 3;  // the mode did not fail
}
