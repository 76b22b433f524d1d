// The server-status thread against a loopback metadata server and the in-process status
// server: what it writes, reports and shows, what it leaves alone when a step fails, and how
// it waits for a window that appears late or a stop that comes first.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "server/server_status_job.h"
#include "server/status_test_server.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;
using server::服务器状态信息;

// Records what reaches the box; reports "no box yet" until 出现 is set.
struct 录制框 : server::服务器框 {
    std::atomic<bool> 出现{true};
    std::atomic<int> 查看次数{0};
    std::mutex m;
    std::vector<std::pair<std::string, 服务器状态信息>> 显示过;

    bool 已存在() override {
        ++查看次数;
        return 出现;
    }
    void 显示(const std::string& 名称, const 服务器状态信息& 信息) override {
        std::lock_guard lock(m);
        显示过.emplace_back(名称, 信息);
    }
    size_t 次数() {
        std::lock_guard lock(m);
        return 显示过.size();
    }
};

// Polls until 条件 holds, for at most 5 s; whether it came to hold.
bool 直到(const std::function<bool()>& 条件) {
    for (int i = 0; i < 1000; ++i) {
        if (条件()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return 条件();
}

constexpr auto 状态文本 = R"({"version":{"name":"demo-1.0","protocol":47},
    "players":{"max":20,"online":3},"description":"欢迎来到§a演示服",
    "favicon":"data:image/png;base64,iVBORw0KGgo="})";

class ServerStatusJob : public ::testing::Test {
  protected:
    TempFolder 目录;
    LoopbackMirror 元数据服务器;
    StatusTestServer 状态服务器{{{status_reply_packet(状态文本)}}};
    录制框 框;
    std::vector<auth::统一登录元数据> 回报;

    server::服务器状态参数 参数() {
        server::服务器状态参数 p;
        p.统一登录地址 = 元数据服务器.base() + "/api/demo/";
        p.配置 = 设置(目录 / "vrnconfig.ini");
        p.连接.时限.连接 = 2s;
        p.连接.时限.读取 = 2s;
        p.等待步长 = 10ms;
        return p;
    }
    void 元数据(const std::string& 名称, const std::string& 地址) {
        元数据服务器.put("/api/demo/", R"({"meta":{"serverName":")" + 名称 + R"(","serverIP":")" +
                                           地址 + R"("}})");
    }
    std::string 本机状态地址() const { return "127.0.0.1:" + std::to_string(状态服务器.port()); }
    void 运行() {
        server::服务器状态线程(参数(), 框, [&](const auto& m) { 回报.push_back(m); }, {});
    }
    // The settings file as it is on disk ("" when there is none).
    std::string 配置文本() {
        std::ifstream in(目录 / "vrnconfig.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ServerStatusJob, WritesTheAddressReportsItAndFillsTheBox) {
    ASSERT_TRUE(状态服务器.ok());
    元数据("演示服", 本机状态地址());
    运行();
    ASSERT_EQ(回报.size(), 1u);
    EXPECT_EQ(回报[0].服务器名称, "演示服");
    EXPECT_EQ(回报[0].服务器地址, 本机状态地址());
    EXPECT_EQ(设置(目录 / "vrnconfig.ini").取(文本键::ServerIP), 本机状态地址());
    ASSERT_EQ(框.次数(), 1u);
    const auto& [名称, 信息] = 框.显示过[0];
    EXPECT_EQ(名称, "演示服");
    EXPECT_EQ(信息.在线人数, "3");
    EXPECT_EQ(信息.最大人数, "20");
    EXPECT_EQ(信息.描述, "欢迎来到演示服");
    EXPECT_EQ(信息.图标, std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_FALSE(信息.延迟毫秒.empty());
    EXPECT_GE(框.查看次数, 1) << "the box is looked for only after a first wait";
}

// Every failed step ends the thread with the box untouched; only a metadata document that
// parsed writes "ServerIP" (an empty address as the empty text) and reports the name.
TEST_F(ServerStatusJob, AnyFailedStepShowsNothing) {
    ASSERT_TRUE(状态服务器.ok());
    int 空闲端口 = 0;  // a port where nothing answers once its server has gone
    {
        LoopbackMirror 用后即弃;
        空闲端口 = 用后即弃.port();
    }
    struct 情形 {
        const char* 名字;
        std::function<void()> 准备;
        bool 写入;
        std::string 地址;
    } 表[] = {
        {"元数据取不到", [&] { 元数据服务器.fail("/api/demo/", 500); }, false, ""},
        {"元数据不是JSON", [&] { 元数据服务器.put("/api/demo/", "<html>维护中</html>"); }, false,
         ""},
        {"没有serverIP", [&] { 元数据服务器.put("/api/demo/", R"({"meta":{"serverName":"x"}})"); },
         true, ""},
        {"服务器不应答", [&] { 元数据("x", "127.0.0.1:" + std::to_string(空闲端口)); }, true,
         "127.0.0.1:" + std::to_string(空闲端口)},
    };
    for (auto& 例 : 表) {
        SCOPED_TRACE(例.名字);
        元数据服务器.clear_faults();
        std::remove((目录 / "vrnconfig.ini").c_str());
        回报.clear();
        例.准备();
        运行();
        EXPECT_EQ(框.次数(), 0u);
        EXPECT_EQ(框.查看次数, 0);
        EXPECT_EQ(回报.size(), 例.写入 ? 1u : 0u);
        EXPECT_EQ(配置文本().find("ServerIP=" + 例.地址 + "\r\n") != std::string::npos, 例.写入)
            << 配置文本();
    }
}

TEST_F(ServerStatusJob, WaitsForALateWindowAndShowsOnce) {
    ASSERT_TRUE(状态服务器.ok());
    元数据("演示服", 本机状态地址());
    框.出现 = false;
    server::服务器状态任务 任务(参数(), 框);
    ASSERT_TRUE(直到([&] { return 框.查看次数 >= 5; }));
    EXPECT_EQ(框.次数(), 0u);
    框.出现 = true;
    EXPECT_TRUE(直到([&] { return 任务.已结束(); }));
    EXPECT_EQ(框.次数(), 1u);
}

// A stop ends the thread while it waits for the window and while the metadata read hangs.
// Should it not, the box appears after 5 s and lets the thread end, so the test fails
// instead of hanging.
TEST_F(ServerStatusJob, AStopEndsEveryWait) {
    ASSERT_TRUE(状态服务器.ok());
    for (bool 读取挂起 : {false, true}) {
        SCOPED_TRACE(读取挂起 ? "metadata read hangs" : "waiting for the window");
        元数据服务器.clear_faults();
        元数据服务器.reset_counts();
        元数据("演示服", 本机状态地址());
        if (读取挂起) 元数据服务器.hang("/api/demo/");
        框.出现 = false;
        框.查看次数 = 0;
        std::atomic<bool> 结束{false};
        std::stop_source 停止;
        std::jthread 线程([&] {
            server::服务器状态线程(参数(), 框, {}, 停止.get_token());
            结束 = true;
        });
        if (读取挂起)
            EXPECT_TRUE(直到([&] { return 元数据服务器.gets("/api/demo/") > 0; }));
        else
            EXPECT_TRUE(直到([&] { return 框.查看次数 >= 2; }));
        停止.request_stop();
        EXPECT_TRUE(直到([&] { return 结束.load(); }));
        框.出现 = true;
        线程.join();
        EXPECT_EQ(框.次数(), 0u);
    }
}

}  // namespace
}  // namespace orv::test
