// The crash capture in a real process: the probe program fails on a worker thread inside a run
// folder whose path has spaces, and the test checks the files it leaves, the report's text and
// the restart with "-error". This process adopts orphans (a child subreaper), so the copy the
// failed probe started becomes its child: it can be waited for, and it is certain that no
// other copy exists once none is left.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "platform/files.h"
#include "support/adopted_children.h"
#include "support/temp_folder.h"
#include "support/text_encoding.h"

namespace {

using orv::test::any_child_left;
using orv::test::TempFolder;
using orv::test::wait_for_any_child;

class CrashCapture : public ::testing::Test {
  protected:
    TempFolder temp;
    std::string run = temp / "run folder with spaces";
    std::string probe = run + "/orv crash probe";

    void SetUp() override {
        ASSERT_TRUE(orv::test::adopt_orphans());
        std::filesystem::create_directories(run);
        std::filesystem::copy_file(ORV_CRASH_PROBE, probe);
    }

    // Runs the probe with one argument to its end; its output (and that of every copy it
    // starts) goes to "output.txt" outside the run folder.
    int run_probe(const std::string& mode) {
        return orv::test::run_to_end({probe, mode}, temp / "output.txt");
    }

    std::string file(const std::string& name) const {
        return orv::platform::read_file(run + "/" + name).value_or("<missing>");
    }
    std::string log_text() const { return orv::support::gbk_to_utf8(file("OrvCrash.log")); }
    std::string output() const {
        return orv::platform::read_file(temp / "output.txt").value_or("");
    }

    // The restarted copy: it must have been started with exactly "-error" and have ended well.
    void expect_one_restart() {
        EXPECT_EQ(wait_for_any_child(), 0);
        EXPECT_FALSE(any_child_left());
        EXPECT_EQ(file("probe-argv.txt"), "-error\n---\n");
    }

    // One failure of the probe with its restart; the log it left, as UTF-8.
    std::string fail_and_restart(const std::string& mode) {
        std::filesystem::remove(run + "/probe-argv.txt");
        EXPECT_EQ(run_probe(mode), 0);
        expect_one_restart();
        return log_text();
    }
};

constexpr std::string_view kWorkerStack =
    "CallStack:\r\n"
    "OrvLauncher.公用集.全局_错误处理\r\n"
    "OrvLauncher.探针.制造故障\r\n"
    "OrvLauncher.探针.工作线程\r\n"
    "附属信息：";

TEST_F(CrashCapture, AProcessorFaultLeavesDumpAndLogAndRestartsWithError) {
    struct Case {
        const char* mode;
        std::string_view lines;  // what follows "错误信息:" up to the call stack
    } cases[] = {
        {"segv", "访问无效内存\r\n发生位置:0x"}, {"read", "访问无效内存\r\n发生位置:0x"},
        {"fpe", "非法除0异常\r\n发生位置:0x"},   {"ill", "非法CPU指令\r\n发生位置:0x"},
        {"trap", "int3调试中断\r\n发生位置:0x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::string log = fail_and_restart(c.mode);
        EXPECT_TRUE(log.starts_with("警告:程序发生错误\r\n错误代码:")) << log;
        EXPECT_NE(log.find("错误信息:" + std::string(c.lines)), std::string::npos) << log;
        EXPECT_NE(log.find("相对地址:[orv crash probe+0x"), std::string::npos) << log;
        EXPECT_NE(log.find(kWorkerStack), std::string::npos) << log;
        EXPECT_EQ(log.find("主程序"), std::string::npos) << "another thread's names: " << log;
        std::string dump = file("OrvCrash.dmp");
        for (std::string_view part :
             {"registers:\n", "backtrace", "memory map:\n", "/orv crash probe\n"})
            EXPECT_NE(dump.find(part), std::string::npos) << part;
    }
    // The log is GBK, not UTF-8.
    EXPECT_NE(file("OrvCrash.log").find(orv::support::utf8_to_gbk("错误信息:int3调试中断")),
              std::string::npos);
}

TEST_F(CrashCapture, MemoryFaultsNameTheOperationAndTarget) {
    for (auto [mode, op] : {std::pair{"segv", "写入"}, std::pair{"read", "读取"}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(run_probe(mode), 0);
        EXPECT_EQ(wait_for_any_child(), 0);
        std::string log = log_text();
        EXPECT_NE(log.find(std::string("尝试的操作：") + op +
                           "\r\n目标地址:0x0000000000000010\r\nCallStack:"),
                  std::string::npos)
            << log;
    }
}

// kill -SEGV from another process is no memory fault: the report names the sender, not a target
// address.
TEST_F(CrashCapture, ASignalSentFromOutsideNamesItsSenderAndNoAddress) {
    using namespace std::chrono_literals;
    struct Case {
        const char* how;
        int signal;
        const char* code;
        std::function<void(pid_t)> send;
    } cases[] = {
        {"kill", SIGSEGV, "SIGSEGV/SI_USER", [](pid_t p) { ::kill(p, SIGSEGV); }},
        {"sigqueue", SIGBUS, "SIGBUS/SI_QUEUE", [](pid_t p) { ::sigqueue(p, SIGBUS, sigval{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::filesystem::remove(run + "/probe-argv.txt");
        std::filesystem::remove(run + "/probe-waiting");
        auto ended = std::async(std::launch::async, [&] { return run_probe("wait"); });
        std::string pid;
        for (int i = 0; i < 600 && pid.empty(); ++i) {
            std::this_thread::sleep_for(50ms);
            pid = orv::platform::read_file(run + "/probe-waiting").value_or("");
        }
        ASSERT_FALSE(pid.empty()) << "the probe never got to wait";
        c.send(static_cast<pid_t>(std::stoi(pid)));
        ASSERT_EQ(ended.get(), 0);
        expect_one_restart();
        std::string log = log_text();
        EXPECT_NE(log.find(std::string("(") + c.code + ")\r\n错误信息:收到其他进程发来的信号\r\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("信号来源:进程 " + std::to_string(::getpid()) + "\r\nCallStack:"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("目标地址"), std::string::npos) << log;
        EXPECT_EQ(log.find("访问无效内存"), std::string::npos) << log;
        EXPECT_NE(file("OrvCrash.dmp").find("sent by process " + std::to_string(::getpid())),
                  std::string::npos);
    }
}

TEST_F(CrashCapture, AStackOverflowIsToldApartAndStillReported) {
    std::string log = fail_and_restart("overflow");
    EXPECT_NE(log.find("错误信息:线程堆栈溢出异常\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("CallStack:\r\nOrvLauncher.探针.递归\r\n"), std::string::npos) << log;
    // The names too deep to keep are counted; the outermost ones are there.
    EXPECT_NE(log.find("OrvLauncher.探针.制造故障\r\nOrvLauncher.探针.工作线程\r\n……另有 "),
              std::string::npos);
    EXPECT_FALSE(file("OrvCrash.dmp").empty());
}

TEST_F(CrashCapture, AFatalErrorGivesAnEmptyDumpAndTheRuntimeErrorReport) {
    struct Case {
        const char* mode;
        std::string_view head;
    } cases[] = {
        {"throw", "运行时出错!\r\n错误代码：1\r\n错误信息：未处理的异常：探针异常\r\n"},
        {"terminate", "运行时出错!\r\n错误代码：2\r\n错误信息：程序调用了 std::terminate\r\n"},
        {"check", "运行时出错!\r\n错误代码：3\r\n错误信息：检查失败：g_zero == 1 ("},
        {"abort", "运行时出错!\r\n错误代码：4\r\n错误信息：程序中止（abort）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::string log = fail_and_restart(c.mode);
        EXPECT_TRUE(log.starts_with(c.head)) << log;
        EXPECT_NE(log.find(kWorkerStack), std::string::npos) << log;
        EXPECT_TRUE(orv::platform::plain_file_exists(run + "/OrvCrash.dmp"));
        EXPECT_EQ(file("OrvCrash.dmp"), "");
    }
}

// The program file was removed after it started: the restart runs the file still in use.
TEST_F(CrashCapture, RestartsEvenWhenTheProgramFileWasRemoved) {
    std::string log = fail_and_restart("removed");
    EXPECT_NE(log.find(kWorkerStack), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(probe));
}

// The "-error" copy fails as well: it reports on its output, leaves the files of the first
// failure alone and starts nothing, so the failures end there.
TEST_F(CrashCapture, AFailureOfTheErrorReportProcessDoesNotRestartAgain) {
    orv::platform::write_file_atomic(run + "/fault-in-error", "");
    ASSERT_EQ(run_probe("segv"), 0);
    EXPECT_EQ(wait_for_any_child(), 0);  // its own handler ended it, no signal killed it
    EXPECT_FALSE(any_child_left());
    EXPECT_EQ(file("probe-argv.txt"), "-error\n---\n");
    EXPECT_NE(log_text().find(kWorkerStack), std::string::npos)
        << "the first failure's log was replaced";
    std::string out = output();
    EXPECT_NE(out.find("OrvLauncher.探针.错误报告"), std::string::npos) << out;
}

// Links planted at the two names are replaced, never written through, and no temporary file is
// left behind.
TEST_F(CrashCapture, WritesNoFileThroughALink) {
    std::string victim = temp / "victim.txt";
    orv::platform::write_file_atomic(victim, "keep");
    std::filesystem::create_symlink(victim, run + "/OrvCrash.log");
    std::filesystem::create_symlink(victim, run + "/OrvCrash.dmp");
    ASSERT_EQ(run_probe("segv"), 0);
    EXPECT_EQ(wait_for_any_child(), 0);
    EXPECT_EQ(orv::platform::read_file(victim), "keep");
    EXPECT_TRUE(orv::platform::plain_file_exists(run + "/OrvCrash.log"));
    EXPECT_TRUE(orv::platform::plain_file_exists(run + "/OrvCrash.dmp"));
    for (const std::string& name : orv::platform::list_folder(run))
        EXPECT_FALSE(name.starts_with(".orv-")) << name;
}

}  // namespace
