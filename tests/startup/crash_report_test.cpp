// The pieces the crash handler is built from, in this process: the report's text, the
// call stack of named routines and the conversion to GBK without iconv.
#include "startup/crash_report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/crash_gbk.h"
#include "startup/crash_stack.h"
#include "support/text_encoding.h"

namespace {

using namespace orv;

// Joins the names on the calling thread's stack, innermost routine first, one per line. When the
// stack is deeper than the array, the names that did not fit are added as a bare count such as
// "+6", with no line end.
std::string call_stack() {
    const char* names[调用栈容量];
    int total = 0;
    int n = 调用栈_取本线程(names, 调用栈容量, total);
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(names[i]) + "\n";
    if (total > n) out += "+" + std::to_string(total - n);
    return out;
}

// The names are static because the report keeps only a pointer to them, which must stay valid
// after this returns. Only two names exist, so the recorded count stops at 2 while the total depth
// keeps the real figure: a depth of 3 gives two names and "另有 1 层未记录".
报告现场 report_of(const platform::故障信息* f, int stack_depth) {
    static const char* names[] = {"OrvLauncher.公用集.全局_错误处理",
                                  "OrvLauncher.启动线程.启动游戏线程"};
    报告现场 r;
    r.故障 = f;
    r.模块位置 = "orvlauncher+0x1234";
    r.调用栈 = names;
    r.调用栈数 = stack_depth < 2 ? stack_depth : 2;
    r.调用栈总深度 = stack_depth;
    r.线程号 = 42;
    r.进程号 = 41;
    r.版本 = "0.1";
    r.时间 = "t";
    return r;
}

TEST(CrashReport, AFaultReportHasEveryLineInItsPlace) {
    platform::故障信息 f;
    f.信号 = 11;
    f.信号代码 = 2;
    f.类型 = platform::故障类型::无效内存;
    f.指令地址 = 0x5555'0000'1234;
    f.目标地址 = 0x10;
    f.访问 = platform::访问方式::写入;
    报告现场 r = report_of(&f, 3);
    platform::定长缓冲<4096> out;
    报告_写(out, r);
    EXPECT_EQ(out.文本(),
              "警告:程序发生错误\r\n"
              "错误代码:11 (SIGSEGV/SEGV_ACCERR)\r\n"
              "错误信息:访问无效内存\r\n"
              "发生位置:0x0000555500001234\r\n"
              "相对地址:[orvlauncher+0x1234]\r\n"
              "尝试的操作：写入\r\n"
              "目标地址:0x0000000000000010\r\n"
              "CallStack:\r\n"
              "OrvLauncher.公用集.全局_错误处理\r\n"
              "OrvLauncher.启动线程.启动游戏线程\r\n"
              "……另有 1 层未记录\r\n"
              "附属信息：信号 SIGSEGV (11), 代码 SEGV_ACCERR (2) | 线程 42 | 进程 41 | 版本 0.1 | "
              "时间 t\r\n");

    // Faults that touch no memory name no operation or target.
    for (auto [kind, text] : {std::pair{platform::故障类型::除零, "非法除0异常"},
                              std::pair{platform::故障类型::栈溢出, "线程堆栈溢出异常"},
                              std::pair{platform::故障类型::非法指令, "非法CPU指令"},
                              std::pair{platform::故障类型::特权指令, "无法执行Ring0指令"},
                              std::pair{platform::故障类型::断点, "int3调试中断"}}) {
        // The report holds a pointer to f, so changing the kind here is enough and r need not be
        // built again. The addresses and the write access stay set, which shows that the kind
        // alone decides whether the operation line appears.
        f.类型 = kind;
        out.清空();
        报告_写(out, r);
        std::string text_out(out.文本());
        EXPECT_NE(text_out.find(std::string("错误信息:") + text + "\r\n发生位置:"),
                  std::string::npos);
        EXPECT_EQ(text_out.find("尝试的操作"), std::string::npos) << text;
    }
}

TEST(CrashReport, AFatalErrorReportAndACutOffBuffer) {
    报告现场 r = report_of(nullptr, 0);
    r.错误代码 = 运行时错误代码::检查失败;
    r.错误信息 = "检查失败：x";
    platform::定长缓冲<4096> out;
    报告_写(out, r);
    EXPECT_EQ(out.文本(),
              "运行时出错!\r\n错误代码：3\r\n错误信息：检查失败：x\r\nCallStack:\r\n"
              "附属信息：线程 42 | 进程 41 | 版本 0.1 | 时间 t\r\n");
    // Five Chinese characters of three bytes each and "!" fill the 16 bytes exactly, so the cut
    // falls just before the first line end.
    platform::定长缓冲<16> small;
    报告_写(small, r);
    EXPECT_TRUE(small.被截断());
    EXPECT_EQ(small.文本(), std::string_view("运行时出错!\r\n错").substr(0, 16));
}

[[gnu::noinline]] void 内层(bool fail) {
    ORV_例程("测试", "内层");
    EXPECT_EQ(call_stack(), "OrvLauncher.测试.内层\nOrvLauncher.测试.外层\n");
    // Thrown while both names are on the stack, so they leave through unwinding and not through a
    // normal return.
    if (fail) throw std::runtime_error("x");
}

[[gnu::noinline]] void 外层(bool fail) {
    ORV_例程("测试", "外层");
    内层(fail);
    EXPECT_EQ(call_stack(), "OrvLauncher.测试.外层\n");
}

[[gnu::noinline]] void 深入(int levels) {
    ORV_例程("测试", "深入");
    if (levels > 1) return 深入(levels - 1);
    // Only the deepest call gets here, while every level's name is still held; the text from the
    // last "+" is the count of names that did not fit.
    EXPECT_EQ(call_stack().substr(call_stack().rfind('+')), "+6");
}

TEST(CallStack, NamesLiveWhileTheirRoutineRunsOnItsOwnThread) {
    外层(false);
    EXPECT_EQ(call_stack(), "");
    EXPECT_THROW(外层(true), std::runtime_error);
    EXPECT_EQ(call_stack(), "") << "unwinding drops the names";

    // This name stays on the main thread while the other thread runs, so the empty stack seen
    // there shows that threads do not share names.
    ORV_例程("测试", "主线程");
    std::thread other([] {
        EXPECT_EQ(call_stack(), "");
        外层(false);
    });
    other.join();
    EXPECT_EQ(call_stack(), "OrvLauncher.测试.主线程\n");
    深入(调用栈容量 + 5);  // one name here, 69 deep: 64 kept, 6 counted
    EXPECT_EQ(call_stack(), "OrvLauncher.测试.主线程\n");
}

TEST(CrashGbk, TheTableConvertsLikeIconv) {
    ASSERT_TRUE(platform::GBK表_建立());
    std::string text =
        "警告:程序发生错误 尝试的操作：读取 附属信息：……另有 OrvLauncher.公用集.全局_错误处理 "
        "启动游戏线程 整合包窗口 ①ⅣαБ─「」～￥";
    char out[1024];
    size_t n = platform::GBK表_转换(text, out, sizeof out);
    EXPECT_EQ(std::string(out, n), support::utf8_to_gbk(text));
    // No GBK form, a broken sequence, and a buffer too small for the next character.
    n = platform::GBK表_转换("a😀b\xE4\xB8z", out, sizeof out);
    // The emoji is one whole character and becomes one "?", while the two bytes of the unfinished
    // sequence give one each.
    EXPECT_EQ(std::string(out, n), "a?b??z");  // each stray byte on its own
    // "ab" leaves one byte free and 警 needs two in GBK, so the conversion stops there and writes
    // no half character.
    n = platform::GBK表_转换("ab警", out, 3);
    EXPECT_EQ(std::string(out, n), "ab");
}

}  // namespace
