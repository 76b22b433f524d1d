// The launch thread's own roads that need no mirror: the start button without a version and
// the legacy game in ".minecraft/bin", started by a stand-in for Java.
#include <gtest/gtest.h>

#include "launch/launch_thread.h"
#include "launch/version_list.h"
#include "launch_road/recording_ui.h"
#include "platform/files.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/temp_folder.h"

namespace orv::launch {
namespace {

using namespace std::chrono_literals;

TEST(StartButton, WithoutAVersionSaysSoAndStaysUsable) {
    test::RecordingUi ui;
    EXPECT_FALSE(按钮_启动(ui, ""));
    // Only the message: the caption the player saw (maybe "重新启动") is left as it was.
    EXPECT_EQ(ui.记录,
              (std::vector<std::string>{"信息框:未读取到游戏,您可以点击下载游戏按钮下载。"}));
    EXPECT_EQ(ui.信息框记录[0].标题, "提示 :");
    EXPECT_EQ(ui.信息框记录[0].按钮, (std::vector<std::string>{"确认"}));
}

TEST(StartButton, WithAVersionDisablesItAndShowsThePreparation) {
    test::RecordingUi ui;
    EXPECT_TRUE(按钮_启动(ui, "1.20"));
    EXPECT_EQ(ui.记录,
              (std::vector<std::string>{"按钮:正在启动:0", "进度:正在准备启动", "显示进度"}));
}

struct LegacyGame : ::testing::Test {
    test::TempFolder run;
    test::RecordingUi ui;
    void SetUp() override {
        共享状态& s = 全局状态();
        s.置运行目录(run.path());
        s.玩家名字 = "Steve";
        s.最大内存 = "512";
        s.是否正版登陆 = 假;
        s.统一登录启用 = false;
        s.游戏进程ID = "0";  // the last launch failed
        platform::make_folders(run / ".minecraft/bin");
        // Java's stand-in: notes its folder and arguments, then ends with status 7.
        s.JAVA路径 = run / "java";
        platform::write_private_file(
            s.JAVA路径,
            "#!/bin/sh\npwd > \"$0.out\"\nprintf '%s\\n' \"$@\" >> \"$0.out\"\nexit 7\n", 0700);
    }
};

TEST_F(LegacyGame, StartsInBinAndTheMonitorWatchesThisGame) {
    auto r = 启动游戏线程(ui, {std::string(旧版名称), false, 20ms});
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    // Its own process id, not the stale "0" of the last launch.
    EXPECT_TRUE(r.监视.已启动);
    EXPECT_EQ(r.监视.退出码, 7);
    EXPECT_FALSE(ui.有("信息框:游戏启动失败."));
    std::string out = platform::read_file(run / "java.out").value_or("");
    EXPECT_EQ(out.substr(0, out.find('\n')), run / ".minecraft/bin");
    EXPECT_NE(out.find("\nSteve\n"), std::string::npos) << out;
    // No natives and no launcher_profiles.json for the legacy game.
    EXPECT_FALSE(ui.有("进度:解压native"));
    EXPECT_FALSE(platform::file_exists(run / ".minecraft/launcher_profiles.json"));
    EXPECT_EQ(读配置(run / "vrnconfig.ini", 节_启动器, "版本"), std::string(旧版名称));
}

}  // namespace
}  // namespace orv::launch
