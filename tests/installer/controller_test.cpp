// The installer's worker slot: one worker at a time, refusals while busy, and a stop that
// aborts the download under way, reaches the window no more and leaves no half version.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "installer/install_controller.h"
#include "installer/install_fixture.h"
#include "launch/version_list.h"
#include "launch/waits.h"
#include "platform/files.h"

namespace orv::test {
namespace {

using installer::目录种类;

installer::版本条目 row(std::vector<std::string> fields) {
    installer::版本条目 e;
    e.字段 = std::move(fields);
    return e;
}

TEST_F(InstallTest, CloseDuringAnInstallStopsItQuietlyAndDeletesTheWorkFolder) {
    serve_vanilla("1.0");
    serve_forge("1.0-2.0", "1.0-forge2.0", true);
    std::promise<void> in_download;
    // The Forge installer's download waits until the stop aborts it, as the window would.
    auto real = ui.下载;
    ui.下载 = [&](download::下载请求& r, std::stop_token stop) {
        if (r.下载名称 != "forge 1.0-2.0") return real(r, stop);
        in_download.set_value();
        wait_until([&] { return stop.stop_requested(); });
        r.下载中断 = true;
        return false;
    };
    installer::安装控制器 controller(ui);
    std::promise<installer::安装结果> done;
    ASSERT_TRUE(controller.安装(env, 目录种类::Forge, row({"1.0", "x", "2.0", "m", "null"}),
                                [&](installer::安装结果 r) { done.set_value(r); }));
    ASSERT_EQ(in_download.get_future().wait_for(std::chrono::seconds(10)),
              std::future_status::ready);
    EXPECT_TRUE(controller.忙());
    // A radio click and the buttons do nothing while the install runs.
    EXPECT_FALSE(controller.获取目录(目录种类::OptiFine, env.端点));
    EXPECT_FALSE(controller.更新资源(env, "1.0"));
    EXPECT_FALSE(controller.安装(env, 目录种类::原版, row({"1.0", "release", "t"})));
    size_t seen = ui.lines().size();
    controller.关闭(env.游戏目录);
    auto result = done.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(result.get().结局, installer::安装结局::已停止);
    // Nothing reached the window after the stop, and nothing half-made lists.
    EXPECT_EQ(ui.lines().size(), seen);
    EXPECT_EQ(launch::加入版本(env.游戏目录), std::vector<std::string>{"1.0"});
    EXPECT_FALSE(platform::folder_exists(installer::工作目录(env.游戏目录)));
}

// An entry whose members are missing still splits into all its fields (empty ones kept): it is
// listed, and no "获取列表失败" cuts the list short.
TEST_F(InstallTest, CatalogueFetchFillsTheListKeepingAnEntryWithEmptyFields) {
    mirror.put("/liteloader/list", R"([{"mcversion":"1.0","type":"RELEASE","version":"1.0"},
                                       {"mcversion":"1.1"}])");
    installer::安装控制器 controller(ui);
    ASSERT_TRUE(controller.获取目录(目录种类::LiteLoader, env.端点));
    ASSERT_TRUE(wait_until([&] { return !controller.运行中(); }));
    EXPECT_EQ(ui.lines(), (std::vector<std::string>{"获取中", "目录:2", "获取完"}));
}

// No catalogue at all (the mirror fails, or answers with something else): the fetch ends and
// the reason names the address; a window that has no place for it shows it in a message box.
TEST_F(InstallTest, ACatalogueThatCannotBeFetchedSaysWhy) {
    mirror.fail("/liteloader/list", 503);
    mirror.put("/forge/promos", "<html>portal</html>");
    const struct {
        目录种类 种类;
        std::string 原因;
    } 表[] = {
        {目录种类::LiteLoader, "无法连接镜像或镜像出错 (" + mirror.base() + "/liteloader/list)"},
        {目录种类::Forge, "镜像返回的内容不是版本列表 (" + mirror.base() + "/forge/promos)"}};
    for (const auto& 例 : 表) {
        size_t before = ui.lines().size();
        installer::安装控制器 controller(ui);
        ASSERT_TRUE(controller.获取目录(例.种类, env.端点));
        ASSERT_TRUE(wait_until([&] { return !controller.运行中(); }));
        auto lines = ui.lines();
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
        EXPECT_EQ(lines, (std::vector<std::string>{"获取中", "目录:0", "获取完",
                                                   "信息框:提示 :获取列表失败: " + 例.原因}));
    }
}

// "更新" on a version whose chain names no asset index: the generic-pack question, then the
// read failure; the buttons are disabled for the run and restored after it.
TEST_F(InstallTest, UpdateDisablesTheButtonsAndRestoresThem) {
    serve_vanilla("1.0");
    install(目录种类::原版, "1.0|release|t");
    size_t before = ui.lines().size();
    installer::安装控制器 controller(ui);
    ASSERT_TRUE(controller.更新资源(env, "1.0"));
    ASSERT_TRUE(wait_until([&] { return !controller.运行中(); }));
    auto lines = ui.lines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "更新禁用", "下载EX禁用", "更新:处理中...",
                  "信息框:提示 :无法读取所需资源文件版本,您要下载1.7.2及以下版本通用资源包吗?",
                  "信息框:提示 :无法读取所需资源文件,下载失败。", "更新可用", "下载EX可用",
                  "更新:更新资源文件"}));
}

// Closing the window while the mirror holds the catalogue back: the fetch ends, nothing more
// reaches the window.
TEST_F(InstallTest, CloseDuringAStalledCatalogueFetchEndsIt) {
    mirror.put("/forge/promos", "[]");
    mirror.hang("/forge/promos");
    auto controller = std::make_unique<installer::安装控制器>(ui);
    ASSERT_TRUE(controller->获取目录(目录种类::Forge, env.端点));
    ASSERT_TRUE(wait_until([&] { return mirror.gets("/forge/promos") == 1; }));
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        controller->关闭(env.游戏目录);
        closed = true;
    });
    bool ended = wait_until([&] { return closed.load(); }, std::chrono::seconds(10));
    if (!ended) mirror.clear_faults();
    closer.join();
    EXPECT_TRUE(ended) << "the close waited for the stalled fetch";
    EXPECT_EQ(ui.lines(), std::vector<std::string>{"获取中"});
}

TEST_F(InstallTest, UpdateWithoutAChosenVersionAsksForOne) {
    installer::安装控制器 controller(ui);
    ASSERT_TRUE(controller.更新资源(env, ""));
    ASSERT_TRUE(wait_until([&] { return !controller.运行中(); }));
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"请选择需要更新资源文件的游戏版本。"});
    EXPECT_EQ(ui.downloads(), 0);
}

}  // namespace
}  // namespace orv::test
