#include <gtest/gtest.h>

#include <QApplication>

#include "platform/files.h"
#include "startup/settings.h"
#include "support/temp_folder.h"
#include "ui/startup_gui.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_wait.h"

namespace orv::ui {
namespace {

// Also finds a hidden main window, since Qt lists top-level widgets whether or not they are shown.
bool 有主窗口() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<启动窗口*>(w)) return true;
    return false;
}

class StartUp : public ::testing::Test {
  protected:
    void SetUp() override {
        run.write("endpoints.ini", "[endpoints]\r\nupdate-host=http://127.0.0.1:1\r\n");
        依赖.运行目录 = run.path();
        依赖.查找Java = [this] {
            ++Java查找次数;
            return java;
        };
        依赖.物理内存MB = [] { return uint64_t{16384}; };
        依赖.错误报告 = [this] {
            ++错误报告次数;
            return 0;
        };
        依赖.启动服务器状态线程 = [this] { ++状态线程次数; };
        // Does nothing, so that ending the program leaves the test process running.
        依赖.接线.结束程序 = [](int) {};
        依赖.接线.打开设置窗口 = [this](QWidget* 主人) {
            // Notes true only when the window has no owner and no main window exists yet; the
            // first-run order is checked through this.
            设置窗口.push_back(主人 == nullptr && !有主窗口());
            return 继续;
        };
    }
    void TearDown() override {
        // Done here and not left to the destructors, so that 依赖 and 状态 still exist while the
        // window is shut down.
        if (结果.主窗口) 退出例程(结果.主窗口.get());
    }

    启动过程结果& 启动(QStringList 参数) {
        // The new result is complete before it replaces the old one, so an earlier main window can
        // still exist during a second start.
        结果 = _启动子程序(参数, 依赖, 状态);
        return 结果;
    }
    std::string ini() const { return run / "vrnconfig.ini"; }

    orv::test::TempFolder run;
    Java信息 java{"17", "/opt/jdk/bin/", "x64"};
    启动依赖 依赖;
    共享状态 状态;
    启动过程结果 结果;
    int Java查找次数 = 0, 错误报告次数 = 0, 状态线程次数 = 0;
    std::vector<bool> 设置窗口;  // per opening: before the main window, without an owner
    bool 继续 = true;            // what the settings window answers
};

TEST_F(StartUp, FirstRunWritesDefaultsAndShowsTheSettingsWindowBeforeTheMainWindow) {
    启动({});
    EXPECT_FALSE(结果.退出码);
    设置 配置(ini());
    // 8192 is half of the 16384 MB the stub reports. The path below is the stub's folder with java
    // appended.
    EXPECT_EQ(配置.取(文本键::最大内存), "8192");
    EXPECT_EQ(配置.取(文本键::JAVA路径), "/opt/jdk/bin/java");
    EXPECT_TRUE(结果.设置.先显示设置窗口);
    EXPECT_EQ(设置窗口, std::vector<bool>{true});
    ASSERT_TRUE(结果.主窗口);
    EXPECT_TRUE(结果.主窗口->isVisible());
    EXPECT_FALSE(结果.主窗口->isModal());
    EXPECT_EQ(状态线程次数, 0);
}

// The first-run window closed without a player name ends the program before any main window.
TEST_F(StartUp, ASettingsWindowLeftWithoutANameEndsTheProgram) {
    继续 = false;
    启动({});
    EXPECT_EQ(结果.退出码, 0);
    EXPECT_EQ(设置窗口, std::vector<bool>{true});
    EXPECT_FALSE(结果.主窗口);
}

TEST_F(StartUp, WithoutJavaTheMessageComesAndThe32BitRuleApplies) {
    java = {"", "", "x64"};
    test::脚本应答器 应答器;
    启动({});
    ASSERT_EQ(应答器.次数(), 1u);
    EXPECT_EQ(应答器.见到的()[0].文本, "没有找到java安装路径，请手动指定!");
    EXPECT_EQ(应答器.见到的()[0].标题, "提示 :");
    设置 配置(ini());
    EXPECT_EQ(配置.取(文本键::最大内存), "2000");
    // With no folder found, the bare command name is stored.
    EXPECT_EQ(配置.取(文本键::JAVA路径), "java");
    EXPECT_EQ(设置窗口.size(), 1u);
}

TEST_F(StartUp, SettingsInPlaceOpenOnlyTheMainWindow) {
    设置 配置(ini());
    配置.置(文本键::玩家名字, "Steve");
    配置.置(文本键::最大内存, "1024");
    配置.置(文本键::JAVA路径, "/usr/bin/java");
    启动({});
    EXPECT_FALSE(结果.设置.先显示设置窗口);
    EXPECT_TRUE(设置窗口.empty());
    EXPECT_EQ(配置.取(文本键::最大内存), "1024");
    ASSERT_TRUE(结果.主窗口);
}

TEST_F(StartUp, OnlyASingleMinusErrorShowsTheReportAndEnds) {
    启动({"-error"});
    EXPECT_EQ(结果.退出码, 0);
    EXPECT_EQ(错误报告次数, 1);
    EXPECT_FALSE(结果.主窗口);
    EXPECT_EQ(Java查找次数, 0);
    EXPECT_FALSE(platform::file_exists(ini()));  // the settings file is not touched

    // Near misses start the program as usual: another flag, the flag twice, two other words,
    // another letter case.
    const QStringList 其他[] = {{"-debug"}, {"-error", "-error"}, {"x", "y"}, {"-Error"}};
    for (const QStringList& 参数 : 其他) {
        退出例程(结果.主窗口.get());
        结果 = {};
        启动(参数);
        EXPECT_FALSE(结果.退出码) << 参数.join(' ').toStdString();
        EXPECT_TRUE(结果.主窗口) << 参数.join(' ').toStdString();
    }
    EXPECT_EQ(错误报告次数, 1);
    EXPECT_EQ(设置(ini()).取(文本键::最大内存), "8192");
}

TEST_F(StartUp, TheServerStatusThreadNeedsUnifiedLoginAndAnId) {
    设置 配置(ini());
    配置.置(文本键::玩家名字, "Steve");
    配置.置(文本键::最大内存, "1024");
    配置.置(文本键::JAVA路径, "/usr/bin/java");
    配置.置(开关键::统一登录启用, true);
    配置.置(文本键::TokenA, "a");
    配置.置(文本键::TokenC, "c");
    启动({});  // no ID: no thread, and the settings window first
    EXPECT_FALSE(结果.设置.启动服务器状态线程);
    EXPECT_EQ(状态线程次数, 0);
    EXPECT_EQ(设置窗口.size(), 1u);

    配置.置(文本键::统一登录ID, "server1");
    退出例程(结果.主窗口.get());
    启动({});
    EXPECT_TRUE(结果.设置.启动服务器状态线程);
    EXPECT_EQ(状态线程次数, 0);  // not before the main window's first paint
    EXPECT_TRUE(test::等待直到([&] { return 状态线程次数 == 1; }));
    EXPECT_EQ(设置窗口.size(), 1u);  // ID and both tokens set: nothing missing

    配置.置(文本键::TokenC, "");
    退出例程(结果.主窗口.get());
    启动({});
    EXPECT_TRUE(test::等待直到([&] { return 状态线程次数 == 2; }));
    EXPECT_EQ(设置窗口.size(), 2u);
}

}  // namespace
}  // namespace orv::ui
