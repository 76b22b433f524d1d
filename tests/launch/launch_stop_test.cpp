// Quitting while a launch waits: the controller's stop ends the launch thread wherever it is
// stuck — a download from a mirror that hangs, a log-in server that never answers, a game that
// never ends, the debug script's start — and the thread is joined. Every wait is bounded, so a
// regression fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <csignal>
#include <future>

#include "download/download_window.h"
#include "launch/command_line.h"
#include "launch/debug_script.h"
#include "launch/launch_controller.h"
#include "launch/launch_stub.h"
#include "launch/recording_ui.h"
#include "launch/silent_download_ui.h"
#include "launch/waits.h"
#include "platform/files.h"
#include "platform/process.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/loopback_mirror.h"
#include "support/mock_auth_server.h"
#include "support/temp_folder.h"

namespace orv::launch {
namespace {

using namespace std::chrono_literals;

constexpr auto kBound = 5s;  // far above the one second a stop may take

// A run folder with the offline version "v" (one library) and a Java stand-in; the port runs
// the real download engine against a loopback mirror.
struct StopTest : ::testing::Test {
    test::TempFolder run;
    test::LoopbackMirror mirror;
    test::RecordingUi ui;
    启动快照 s;
    std::promise<启动结果> delivered;

    void SetUp() override {
        s.版本 = "v";
        s.运行目录 = run.path();
        s.配置文件 = run / "vrnconfig.ini";
        s.游戏目录 = 游戏目录_取自(run.path());
        s.端点 = support::default_endpoints();
        s.端点.mirror = mirror.base();
        s.玩家名字 = "Steve";
        s.最大内存 = "512";
        s.JAVA路径 = run / "java";
        s.启动辅助 = 查找启动辅助();
        s.轮询间隔 = 20ms;
        run.write(".minecraft/versions/v/v.json",
                  R"({"id":"v","mainClass":"net.Main","libraries":[{"name":"a.b:c:1.0"}]})");
        run.write(".minecraft/versions/v/v.jar", "game");
        ui.下载 = [this](download::下载请求& r, std::stop_token stop) {
            download::下载选项 options;
            options.配置 = 设置(s.配置文件);
            options.游戏目录 = s.游戏目录;
            options.端点 = s.端点;
            options.时钟周期 = 100ms;
            test::SilentDownloadUi port;
            download::运行下载(r, port, options, std::move(stop));
        };
    }

    void java(const std::string& script) {
        platform::write_private_file(s.JAVA路径, "#!/bin/sh\n" + script + "\n", 0700);
    }
    void library_present() { run.write(".minecraft/libraries/a/b/c/1.0/c-1.0.jar", "jar"); }

    // Starts the launch on the controller; the result arrives through the callback.
    std::future<启动结果> start(启动控制器& controller) {
        EXPECT_TRUE(controller.开始(s, [this](启动结果 r) { delivered.set_value(std::move(r)); }));
        return delivered.get_future();
    }

    // Stops the launch once `stuck` holds; the result, after the thread was joined within
    // the bound.
    启动结果 stop_when(启动控制器& controller, std::future<启动结果>& result,
                       const std::function<bool()>& stuck) {
        EXPECT_TRUE(test::wait_until(stuck)) << "the launch never reached the wait";
        auto stopped = std::async(std::launch::async, [&controller] { controller.停止(); });
        EXPECT_EQ(stopped.wait_for(kBound), std::future_status::ready) << "not joined in time";
        EXPECT_FALSE(controller.运行中());
        EXPECT_EQ(result.wait_for(0s), std::future_status::ready) << "no result delivered";
        return result.get();
    }
};

TEST_F(StopTest, StopAbortsTheFileChecksDownloadFromAHangingMirror) {
    mirror.put("/maven/a/b/c/1.0/c-1.0.jar", "jar");
    mirror.hang("/maven/a/b/c/1.0/c-1.0.jar");
    java("exit 0");
    启动控制器 controller(ui);
    auto result = start(controller);
    auto r = stop_when(controller, result,
                       [&] { return mirror.gets("/maven/a/b/c/1.0/c-1.0.jar") > 0; });
    EXPECT_EQ(r.结局, 启动结局::已停止);
    // Nothing more is shown once the stop came: the window is closing.
    EXPECT_FALSE(ui.有("按钮:启动游戏:1"));
    EXPECT_FALSE(r.游戏进程ID.has_value());
    EXPECT_FALSE(platform::file_exists(run / ".minecraft/libraries/a/b/c/1.0/c-1.0.jar"));
}

TEST_F(StopTest, StopEndsTheMonitorsWaitOnAGameThatNeverEnds) {
    library_present();
    java("exec sleep 600");
    启动控制器 controller(ui);
    auto result = start(controller);
    auto r = stop_when(controller, result, [&] { return ui.有("进度:游戏正在运行"); });
    EXPECT_EQ(r.结局, 启动结局::已停止);
    EXPECT_TRUE(r.监视.已停止);
    EXPECT_FALSE(ui.有("离开托盘"));
    // The game goes on after the launcher has quit; the owner learns its id.
    ASSERT_TRUE(r.游戏进程ID.has_value());
    ASSERT_GT(*r.游戏进程ID, 0);
    ::kill(static_cast<pid_t>(*r.游戏进程ID), SIGKILL);
    platform::进程_等待(*r.游戏进程ID);
}

TEST_F(StopTest, DestroyingTheControllerStopsAndJoinsTheLaunch) {
    library_present();
    java("exec sleep 600");
    std::future<启动结果> result;
    auto destroyed = std::async(std::launch::async, [&] {
        启动控制器 controller(ui);
        result = start(controller);
        EXPECT_TRUE(test::wait_until([&] { return ui.有("进度:游戏正在运行"); }));
    });
    ASSERT_EQ(destroyed.wait_for(kBound + 10s), std::future_status::ready);
    auto r = result.get();
    EXPECT_EQ(r.结局, 启动结局::已停止);
    if (r.游戏进程ID && *r.游戏进程ID > 0) {
        ::kill(static_cast<pid_t>(*r.游戏进程ID), SIGKILL);
        platform::进程_等待(*r.游戏进程ID);
    }
}

// The asset question is the port's to time out; an answer that comes after the stop fetches
// nothing.
TEST_F(StopTest, AssetQuestionAnsweredAfterTheStopFetchesNothing) {
    library_present();
    java("exit 0");
    run.write(".minecraft/versions/v/v.json",
              R"({"id":"v","mainClass":"net.Main","assetIndex":{"id":"5","url":")" + mirror.base() +
                  R"(/5.json"}})");
    mirror.put("/5.json", R"({"objects":{}})");
    std::stop_source stop;
    struct QuittingUi : test::RecordingUi {
        std::stop_source* stop = nullptr;
        信息框结果 信息框(const 信息框参数& p) override {
            stop->request_stop();  // the player quit while the question was up
            return RecordingUi::信息框(p);
        }
    } quitting;
    quitting.stop = &stop;
    auto r = 启动游戏线程(quitting, s, stop.get_token());
    EXPECT_EQ(r.结局, 启动结局::已停止);
    EXPECT_EQ(quitting.下载次数, 0);
    EXPECT_EQ(mirror.total_gets(), 0);
    EXPECT_FALSE(quitting.有("进度:下载资源文件"));
}

// A unified-login account whose server takes the token check's request and never answers.
TEST_F(StopTest, StopDuringTheTokenCheckKeepsTheTokensAndStartsNothing) {
    test::MockAuthServer auth;
    auth.set_fault(test::MockAuthServer::Fault::NeverAnswer);
    library_present();
    java("exit 0");
    run.write("jdk/release", "JAVA_VERSION=\"17.0.2\"\n");
    run.write(".minecraft/nide8auth.jar", "agent");
    s.JAVA信息 = {"17", run / "jdk/bin/", "x64"};
    s.账户 = 账户种类::统一登录;
    s.端点.unified_api = auth.unified_api();
    s.端点.unified_web = auth.unified_web();
    s.统一登录ID = "demo";
    s.令牌 = {"access-1", "client-1", "fedcba9876543210fedcba9876543210"};
    写配置(s.配置文件, 节_统一登录, "TokenA", s.令牌.TokenA);
    写配置(s.配置文件, 节_统一登录, "TokenC", s.令牌.TokenC);
    // A request under way runs to its time-out: a short one keeps the test quick.
    s.网络限制.连接超时秒 = 1;
    s.网络限制.停滞超时秒 = 1;
    启动控制器 controller(ui);
    auto result = start(controller);
    auto r = stop_when(controller, result, [&] { return !auth.requests().empty(); });
    EXPECT_EQ(r.结局, 启动结局::已停止);
    EXPECT_FALSE(r.令牌.has_value());
    EXPECT_FALSE(r.游戏进程ID.has_value());
    EXPECT_FALSE(platform::file_exists(run / "java.out"));
    EXPECT_FALSE(ui.有("设置窗口"));
    EXPECT_EQ(读配置(s.配置文件, 节_统一登录, "TokenA"),
              "access-1");  // neither renewed nor dropped
}

// The shell that puts the debug script in the background is waited for; a stop ends the wait.
TEST(DebugScriptWait, StopEndsTheWaitOnAShellThatHangs) {
    test::TempFolder run;
    std::string shell = run / "hanging-sh";
    platform::write_private_file(shell, "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 600\n", 0700);
    std::stop_source stop;
    auto waited = std::async(std::launch::async, [&] {
        运行调试脚本(run / "vrnlaunch.sh", run.path(), stop.get_token(), shell);
    });
    test::stop_on_exit guard{stop};
    std::string text;
    ASSERT_TRUE(test::wait_until([&] {
        text = platform::read_file(shell + ".pid").value_or("");
        return text.find('\n') != std::string::npos;
    }));
    stop.request_stop();
    EXPECT_EQ(waited.wait_for(kBound), std::future_status::ready);
    long pid = 进程号(text.substr(0, text.find('\n')));
    if (pid > 0) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        platform::进程_等待(pid);
    }
}

}  // namespace
}  // namespace orv::launch
