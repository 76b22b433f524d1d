// The real program failing: a copy of orvlauncher (with test hooks) in a folder with spaces
// faults on a worker thread once its main window shows; it writes the dump and the log, starts
// itself again with "-error" and ends with 0; the new process shows the error-report window only.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "startup/settings.h"
#include "support/adopted_children.h"
#include "support/temp_folder.h"
#include "support/text_encoding.h"

namespace orv::ui {
namespace {

struct 失败结果 {
    std::string 日志, 所见;
    std::uintmax_t dump字节 = 0;
};

失败结果 让程序失败(const char* 方式) {
    失败结果 结果;
    orv::test::TempFolder temp;
    const std::string run = temp / "run folder", 程序 = run + "/orv launcher";
    std::filesystem::create_directories(run);
    std::filesystem::copy_file(ORV_LAUNCHER_HOOKED_BIN, 程序);
    platform::write_file_atomic(run + "/endpoints.ini",
                                "[endpoints]\r\nupdate-host=http://127.0.0.1:1\r\n");
    设置 配置(run + "/vrnconfig.ini");
    配置.置(文本键::玩家名字, "Steve");
    配置.置(文本键::最大内存, "1024");
    配置.置(文本键::JAVA路径, "/usr/bin/java");
    setenv("ORVLAUNCHER_TEST_FAULT", 方式, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("ORVLAUNCHER_DIR");
    const int 退出码 = orv::test::run_to_end({程序}, temp / "output.txt");
    unsetenv("ORVLAUNCHER_TEST_FAULT");
    EXPECT_EQ(退出码, 0) << platform::read_file(temp / "output.txt").value_or("");
    EXPECT_EQ(orv::test::wait_for_any_child(), 0) << "the -error copy";
    EXPECT_FALSE(orv::test::any_child_left());
    结果.日志 = support::gbk_to_utf8(platform::read_file(run + "/OrvCrash.log").value_or(""));
    结果.所见 = platform::read_file(run + "/shown.txt").value_or("");
    std::error_code ec;
    结果.dump字节 = std::filesystem::file_size(run + "/OrvCrash.dmp", ec);
    return 结果;
}

TEST(ProgramCrash, AFaultRestartsTheProgramIntoTheErrorReportWindowOnly) {
    ASSERT_TRUE(orv::test::adopt_orphans());
    const auto 结果 = 让程序失败("segv");
    EXPECT_GT(结果.dump字节, 0u);
    EXPECT_NE(结果.日志.find("CallStack:"), std::string::npos) << 结果.日志;
    EXPECT_NE(结果.日志.find("OrvLauncher.测试.故障线程"), std::string::npos) << 结果.日志;
    EXPECT_TRUE(结果.所见.starts_with("window: OrvLauncher - 错误报告\n警告:程序发生错误"))
        << 结果.所见;
}

TEST(ProgramCrash, AFatalErrorWithoutAFaultLeavesAnEmptyDump) {
    ASSERT_TRUE(orv::test::adopt_orphans());
    const auto 结果 = 让程序失败("terminate");
    EXPECT_EQ(结果.dump字节, 0u);
    EXPECT_NE(结果.日志.find("运行时出错!"), std::string::npos) << 结果.日志;
    EXPECT_TRUE(结果.所见.starts_with("window: OrvLauncher - 错误报告\n")) << 结果.所见;
}

}  // namespace
}  // namespace orv::ui
