/*
 * Follows an error report from the run folder to the exported file. Reading gathers the crash log,
 * version, system description and settings text, with secret values masked at that point;
 * exporting joins the four parts, turns them into GBK and writes one log file. The tests check
 * masking, system description and export separately, then run reading and exporting together and
 * search the files for the secrets.
 */
#include "startup/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "startup/token_protection.h"
#include "support/temp_folder.h"
#include "support/text_encoding.h"

namespace {

using namespace orv;
using orv::test::TempFolder;

// A name matches whole and in any letter case, with blanks around it allowed, so TokenAB is kept.
// What follows "=" up to the line end becomes eight asterisks whatever its length, blanks
// included, and the line end stays as it was. A name without "=" is left alone.
TEST(ErrorReport, SecretsAreMaskedWhereverAndHoweverTheyAreStored) {
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"TokenA=abc123\r\n", "TokenA=********\r\n"},
        {"TokenC=dp1:QUJDREVGR0g=\r\n", "TokenC=********\r\n"},
        {"  tokena = abc \r\n", "  tokena =********\r\n"},
        {"TOKENC=x", "TOKENC=********"},
        {"密码文件口令=6071mnb\n", "密码文件口令=********\n"},
        {"TokenA=\r\n", "TokenA=\r\n"},  // an empty value shows that there is none
        {"TokenAB=keep\r\nUUID=0123\r\n[nide8auth]\r\n",
         "TokenAB=keep\r\nUUID=0123\r\n[nide8auth]\r\n"},
        {"玩家名字=Steve\r\n\r\nTokenA", "玩家名字=Steve\r\n\r\nTokenA"},
    };
    for (const Case& c : cases) EXPECT_EQ(设置文本_屏蔽(c.in), c.out) << c.in;
}

TEST(ErrorReport, DistributionNameAndTheTenFacts) {
    EXPECT_EQ(发行版名称("NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n"
                         "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    // Without PRETTY_NAME the name and version are joined by a blank; the outer quotes go and the
    // escaped inner ones become plain quotes.
    EXPECT_EQ(发行版名称("NAME=Arch\nVERSION='rolling \\'x\\''\n"), "Arch rolling 'x'");
    EXPECT_EQ(发行版名称("NAME=Alpine Linux\n"), "Alpine Linux");
    EXPECT_EQ(发行版名称(""), "Linux");

    // Available memory is left unset on purpose: it must appear as 未知 and not drop out of the
    // line.
    platform::机器信息 m;
    m.os_release = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n";
    m.内核 = "Linux 6.1.0-18-amd64";
    m.架构 = "x86_64";
    m.区域 = "zh_CN.UTF-8";
    m.时区 = "Asia/Shanghai";
    m.用户名 = "steve";
    m.主目录 = "/home/steve";
    m.处理器 = "AMD Ryzen 5 3600";
    m.处理器数 = 12;
    m.内存MB = 16000;
    m.桌面 = "GNOME wayland";
    EXPECT_EQ(
        系统描述(m),
        "Debian GNU/Linux 12 (bookworm) Linux 6.1.0-18-amd64 | 语言区域:zh_CN.UTF-8 | "
        "时区:Asia/Shanghai"
        " | 用户名:steve | 主目录:/home/steve | 处理器:AMD Ryzen 5 3600 | 处理器数:12 | 架构:x86_64"
        " | 物理内存:16000 MB | 可用内存:未知 | 桌面:GNOME wayland");
    // This machine: the kernel is always known, and the ten facts are always there.
    std::string here = 系统描述(platform::机器信息_读取());
    EXPECT_NE(here.find(" Linux "), std::string::npos) << here;
    // Each labelled fact is led in by one bar, while the distribution and kernel at the front have
    // none, so ten facts give ten bars.
    size_t bars = 0;
    for (size_t at = here.find(" | "); at != std::string::npos; at = here.find(" | ", at + 1))
        ++bars;
    EXPECT_EQ(bars, 10u) << here;
}

TEST(ErrorReport, TheExportIsFourPartsJoinedByCrLfInGbk) {
    // The parts carry a lone LF and a lone CR, and both come out as CR LF. The first part already
    // ends its line, so the joining CR LF leaves an empty line before the version.
    错误报告内容 c{"警告:程序发生错误\r\nCallStack:\n", "OrvLauncher 0.1", "Linux | a:b",
                   "[x]\ry=1"};
    EXPECT_EQ(错误报告_导出字节(c),
              "\xBE\xAF\xB8\xE6:\xB3\xCC\xD0\xF2\xB7\xA2\xC9\xFA\xB4\xED\xCE\xF3\r\nCallStack:\r\n"
              "\r\nOrvLauncher 0.1\r\nLinux | a:b\r\n[x]\r\ny=1");

    TempFolder run;
    c.设置 = "玩家名字=史蒂夫";
    导出结果 r = 错误报告_导出(run.path(), c, {});
    ASSERT_TRUE(r.已写入);
    EXPECT_EQ(platform::read_file(run / "OrvLauncher错误日志.txt"), 错误报告_导出字节(c));
    EXPECT_EQ(r.提示, "感谢您的反馈! 已导出日志到 " + run.path() +
                          "/OrvLauncher错误日志.txt 请您回复遇到问题时的信息并附上错误日志");
    // The target folder does not exist: the export reports the failure in its result and its
    // message and does not throw.
    导出结果 failed = 错误报告_导出(run / "missing", c, {});
    EXPECT_FALSE(failed.已写入);
    EXPECT_NE(failed.提示.find("导出日志失败"), std::string::npos);
}

// From the files to the export: the GBK log shows as text, the settings keep their lines, and
// neither token (clear or protected) nor the pass phrase reaches the file the window writes.
TEST(ErrorReport, ReadsTheRunFolderAndWritesNoSecret) {
    TempFolder run;
    std::string protected_token = 令牌_保护("secret-token-c");
    ASSERT_TRUE(protected_token.starts_with("dp1:"));
    std::string settings =
        "[dedevodived]\r\n玩家名字=史蒂夫\r\n密码文件口令=pass-phrase\r\n[nide8auth]\r\n"
        "TokenA=secret-token-a\r\nTokenC=" +
        protected_token + "\r\n";
    run.write("vrnconfig.ini", support::utf8_to_gbk(settings));
    run.write("OrvCrash.log", support::utf8_to_gbk("运行时出错!\r\n错误代码：3\r\n"));

    错误报告内容 c = 错误报告_读取(run.path(), run / "vrnconfig.ini", "0.1");
    EXPECT_EQ(c.日志, "运行时出错!\r\n错误代码：3\r\n");
    EXPECT_EQ(c.版本, "OrvLauncher 0.1");
    EXPECT_EQ(c.设置,
              "[dedevodived]\r\n玩家名字=史蒂夫\r\n密码文件口令=********\r\n[nide8auth]\r\n"
              "TokenA=********\r\nTokenC=********\r\n");
    ASSERT_TRUE(错误报告_导出(run.path(), c, {}).已写入);
    for (const std::string& name : platform::list_folder(run.path())) {
        // The settings file is the source of the secrets and rightly holds them; every other file
        // in the folder is searched.
        if (name == "vrnconfig.ini") continue;
        std::string bytes = platform::read_file(run / name).value_or("");
        // "secret-token" is the common start of both clear tokens, and the last entry is 12
        // characters of the protected one after its "dp1:" mark. All are ASCII, so the change to
        // GBK cannot hide them from a byte search.
        for (std::string_view secret :
             {std::string_view("secret-token"), std::string_view("pass-phrase"),
              std::string_view(protected_token).substr(4, 12)})
            EXPECT_EQ(bytes.find(secret), std::string::npos) << name << " holds " << secret;
    }

    EXPECT_EQ(错误报告_读取(run / "nothing", run / "nothing.ini", "0.1").日志, "");
}

}  // namespace
