// The download window model: limits, connections per file, modes, kinds, abort, counting.
#include <filesystem>
#include <future>
#include <thread>

#include "download_fixture.h"
#include "platform/files.h"
#include "startup/shared_state.h"

namespace orv::download::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Task numbers start at 1 while list indexes and file names start at 0, so 一到(3) gives {1, 2, 3}
// for files 0 to 2. Zero or less gives an empty list.
std::vector<int> 一到(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

TEST_F(下载测试, 首次运行写入同时下载数并且十个一批) {
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    准备列表(请求, 30);
    镜像.set_latency(150ms);  // long enough for ten to overlap on a busy machine
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    EXPECT_EQ(选项.配置.取(文本键::同时下载数), "10");
    // An exact match checks both sides: the limit is never exceeded, and thirty waiting files
    // really fill it.
    EXPECT_EQ(镜像.max_in_flight(), 10);
    EXPECT_EQ(界面.最后.标题, "共需下载30个资源文件");
    EXPECT_EQ(界面.最后.说明, "如果不下载资源文件,游戏将没有中文、声音。");
    EXPECT_EQ(界面.最后.线程标签, "同时下载数: 10");
    EXPECT_EQ(界面.进度.back(), "正在下载：30 / 30");
    EXPECT_EQ(界面.最后.百分比, 100);
    EXPECT_EQ(界面.结束序号(), 一到(30));
    EXPECT_EQ(界面.关闭次数, 1);
    EXPECT_TRUE(请求.失败表.empty());
    // File 29 is filled with one letter: 29 % 26 is 3, so it holds 64 times 'd'. A mix-up between
    // files would show here.
    EXPECT_EQ(*platform::read_file(游戏("files/29")), std::string(64, 'a' + 29 % 26));
}

TEST_F(下载测试, 损坏的同时下载数按十计且不改写) {
    // Zero, a negative number and text without digits each take the fallback of 10.
    for (const char* stored : {"0", "-3", "abc"}) {
        选项.配置.置(文本键::同时下载数, stored);
        下载请求 请求;
        请求.下载类型 = 下载种类::支持库;
        准备列表(请求, 3);
        录制界面 界面;
        下载窗口 window(请求, 界面.提问(), 选项);
        window.创建完毕();
        ASSERT_TRUE(window.等待结束(std::chrono::seconds(20))) << stored;  // 0 would never queue
        EXPECT_EQ(window.快照().限制, 10) << stored;
        EXPECT_EQ(window.快照().完成数, 3) << stored;
        // The fallback lives in the window alone; the stored text stays as the user left it,
        // unlike on a first run, where 10 is written.
        EXPECT_EQ(选项.配置.取(文本键::同时下载数), stored);
    }
}

TEST_F(下载测试, 十个以内每文件三个连接否则一个) {
    // A file of 200 KiB holds more than three segments of 64 KiB, so the number of connections and
    // not the size decides how many ranged requests are made.
    选项.传输.分段大小 = 64 * 1024;
    for (int n : {5, 11}) {
        // Both rounds use the same mirror and the same /f/0, so the counts of the first must not
        // leak into the second.
        镜像.reset_counts();
        下载请求 请求;
        请求.下载类型 = 下载种类::支持库;
        准备列表(请求, n, 200 * 1024);
        // The suffix gives each round its own files. Without it the second round would find the
        // files of the first and count them as done without a request.
        for (auto& p : 请求.下载路径表) p += "_" + std::to_string(n);
        录制界面 界面;
        下载窗口 window(请求, 界面.提问(), 选项);
        window.创建完毕();
        ASSERT_TRUE(window.等待结束(60s));
        EXPECT_EQ(window.每文件连接数(), n <= 10 ? 3 : 1);
        // With one connection the file comes by a plain GET without a range, hence 0 for eleven
        // files.
        EXPECT_EQ(镜像.ranged_gets("/f/0"), n <= 10 ? 3 : 0) << n;
        EXPECT_EQ(window.快照().完成数, n);
        EXPECT_EQ(window.快照().标题, "共需下载" + std::to_string(n) + "个支持库文件");
    }
}

TEST_F(下载测试, 安装文件按地址最后一段存入目录且一次一个) {
    // The delay keeps a request open long enough for a second one to overlap it, if the window
    // ever started two.
    镜像.set_latency(20ms);
    镜像.put("/dl/forge-installer.jar", "installer");
    镜像.put("/dl/x/universal.zip", "zip");
    下载请求 请求;
    请求.下载类型 = 下载种类::安装文件;
    请求.下载名称 = "1.12.2-forge";
    // No path list is given for this kind: the name is cut from the address, so
    // "/dl/x/universal.zip" becomes universal.zip directly in this folder, without the "x".
    请求.下载目录 = 游戏("orvlanuch_downtemp");
    请求.下载地址表 = {镜像.base() + "/dl/forge-installer.jar",
                       镜像.base() + "/dl/x/universal.zip"};
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    EXPECT_EQ(界面.最后.标题, "正在下载 1.12.2-forge");
    EXPECT_TRUE(界面.最后.线程标签.empty());
    EXPECT_EQ(*platform::read_file(游戏("orvlanuch_downtemp/forge-installer.jar")), "installer");
    EXPECT_EQ(*platform::read_file(游戏("orvlanuch_downtemp/universal.zip")), "zip");
    EXPECT_EQ(镜像.max_in_flight(), 1);
    EXPECT_EQ(界面.进度.back(), "正在下载...已完成：100% ");
}

// The two redirect checks run on the download thread: creating the window does not wait for
// them (with a slow mirror the addresses are still unknown when 创建完毕 returns).
TEST_F(下载测试, 原版核心经跳转解析后存入目录) {
    镜像.redirect("/versions/1.8/client", "/files/1.8.jar");
    镜像.redirect("/versions/1.8/json", "/files/1.8.json");
    镜像.put("/files/1.8.jar", "core");
    镜像.put("/files/1.8.json", "{}");
    // The delay also applies to the redirect checks, which leaves time to read a snapshot before
    // the first answer.
    镜像.set_latency(200ms);
    下载请求 请求;
    准备原版核心(请求, "1.8");
    录制界面 界面;
    下载窗口 window(请求, 界面.提问(), 选项);
    window.创建完毕();
    // The list is filled after the checks, so the total is still 0 here, while the title needs
    // just the version name.
    EXPECT_EQ(window.快照().总数, 0);
    EXPECT_EQ(window.快照().标题, "正在下载启动所需原版核心1.8");
    ASSERT_TRUE(window.等待结束(60s));
    EXPECT_EQ(window.快照().总数, 2);
    EXPECT_EQ(window.快照().完成数, 2);
    // The request ends up with the resolved addresses, jar first and json second. It is read after
    // 等待结束 because the download thread fills it.
    EXPECT_EQ(请求.下载地址表, (std::vector<std::string>{镜像.base() + "/files/1.8.jar",
                                                         镜像.base() + "/files/1.8.json"}));
    EXPECT_EQ(*platform::read_file(游戏("versions/1.8/1.8.jar")), "core");
    EXPECT_TRUE(platform::file_exists(游戏("versions/1.8/1.8.json")));
}

// The parameters are the kind of download and the answer given to the question: 1 aborts, 2 goes
// on.
class 关闭测试 : public 下载测试,
                 public ::testing::WithParamInterface<std::tuple<下载种类, int>> {};

TEST_P(关闭测试, 按种类询问或直接中断) {
    auto [kind, answer] = GetParam();
    镜像.set_latency(100ms);
    下载请求 请求;
    请求.下载类型 = kind;
    准备列表(请求, 40);
    录制界面 界面;
    界面.答案 = {answer};
    下载窗口 window(请求, 界面.提问(), 选项);
    window.创建完毕();
    // Forty files with 100 ms each take at least four rounds at ten a time, so a close after 150
    // ms falls in the middle of the run.
    std::this_thread::sleep_for(150ms);
    window.关闭按钮();
    bool asks = kind == 下载种类::支持库 || kind == 下载种类::资源;
    // Kinds that do not ask abort at once, whatever answer is prepared.
    bool aborts = !asks || answer == 1;
    EXPECT_EQ(界面.问题.size(), asks ? 1u : 0u);
    if (asks) {
        EXPECT_NE(界面.问题[0].find("您确定要中断下载"), std::string::npos);
    }
    EXPECT_EQ(请求.下载中断.load(), aborts);
    // Taken right after the close, this is the count that must not move again if the close
    // aborted.
    int done_at_abort = window.快照().完成数;
    ASSERT_TRUE(window.等待结束(60s));
    EXPECT_TRUE(window.快照().已关闭);
    if (aborts) {
        // Joining first makes sure that transfers which were still open at the abort have ended,
        // so a late count would be visible in the next check.
        window.结束();
        EXPECT_EQ(window.快照().完成数, done_at_abort);  // nothing counted after the abort
        EXPECT_LT(done_at_abort, 40);
    } else {
        EXPECT_EQ(window.快照().完成数, 40);
    }
}

// The installer kind never reads the answer, so one row covers it; the two asking kinds need both
// answers.
INSTANTIATE_TEST_SUITE_P(种类, 关闭测试,
                         ::testing::Values(std::tuple{下载种类::安装文件, 1},
                                           std::tuple{下载种类::资源, 1},
                                           std::tuple{下载种类::资源, 2},
                                           std::tuple{下载种类::支持库, 1},
                                           std::tuple{下载种类::支持库, 2}));

TEST_F(下载测试, 中断后完整文件之外不留东西) {
    镜像.set_latency(100ms);
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    准备列表(请求, 40, 4096);
    录制界面 界面;
    // Declared outside the block because the window is gone when its endings are examined.
    下载进度 last;
    {
        // The block destroys the window before the folder is walked, so nothing can still be
        // writing there.
        下载窗口 window(请求, 界面.提问(), 选项);
        window.创建完毕();
        std::this_thread::sleep_for(150ms);
        window.中断();
        window.结束();
        last = window.快照();
    }
    for (auto& e : fs::recursive_directory_iterator(选项.游戏目录)) {
        if (!e.is_regular_file()) continue;
        EXPECT_FALSE(e.path().string().ends_with(".part")) << e.path();
        // Each served file has 4096 bytes; another size would be a partial file under its final
        // name.
        EXPECT_EQ(fs::file_size(e.path()), 4096u) << e.path();
    }
    // Every task handed over ended exactly once, including the cancelled ones.
    std::vector<int> ended;
    for (const auto& e : last.结局) ended.push_back(e.序号);
    std::sort(ended.begin(), ended.end());
    // After sorting, a task that ended twice stands next to itself, as in {1, 2, 2}, and
    // adjacent_find would stop there.
    EXPECT_EQ(std::adjacent_find(ended.begin(), ended.end()), ended.end());
    // At least one cancelled task proves that the abort came while work was under way; otherwise
    // the checks above would show little.
    EXPECT_TRUE(std::any_of(last.结局.begin(), last.结局.end(),
                            [](const 任务结局& e) { return e.原因 == "已中断"; }));
}

TEST_F(下载测试, 已有文件不动且计为完成) {
    下载请求 请求;
    请求.下载类型 = 下载种类::支持库;
    准备列表(请求, 3);
    // The content differs from what the mirror serves, so an overwrite would be noticed. Being
    // present is enough for a file to count as done.
    目录.write(".minecraft/files/1", "mine");
    录制界面 界面;
    下载窗口 window(请求, 界面.提问(), 选项);
    window.创建完毕();
    ASSERT_TRUE(window.等待结束(60s));
    EXPECT_EQ(window.快照().完成数, 3);
    EXPECT_EQ(*platform::read_file(游戏("files/1")), "mine");
    EXPECT_EQ(镜像.gets("/f/1"), 0);
}

TEST_F(下载测试, 总长未知前进度为零) {
    // A total of 0 means the length is not known yet and must give 0 instead of a division by
    // zero; 1 of 3 gives 33.
    for (auto [done, total, percent] : {std::tuple{0, 0, 0}, {5, 0, 0}, {1, 3, 33}, {3, 3, 100}})
        EXPECT_EQ(百分比例(done, total), percent);
    镜像.set_latency(300ms);
    镜像.put("/one", "1");
    下载请求 请求;
    // The kind is left at its default, which reports a percentage rather than the "n / total" text
    // of the list kinds.
    请求.下载地址表 = {镜像.base() + "/one"};
    请求.下载路径表 = {游戏("one")};
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    EXPECT_EQ(界面.进度.front(), "正在下载...已完成：0% ");
    EXPECT_EQ(界面.进度.back(), "正在下载...已完成：100% ");
    EXPECT_TRUE(界面.速度.back().ends_with("KB/S"));
}

// Three files of 1 MiB, two sizes given by the opener and one told by the server; one answers
// HTTP 500 once. The views show the sizes received of those known, the file being fetched and
// the retry; once the run has ended the speed reads 0, not the wrapped difference of a byte
// counter that has gone with the engine.
TEST_F(下载测试, 大小文件和重试都显示且结束后速度为零) {
    下载请求 请求;
    请求.下载类型 = 下载种类::支持库;
    准备列表(请求, 3, 1u << 20);
    请求.校验表 = {{std::uint64_t{1u << 20}, ""}, {std::uint64_t{1u << 20}, ""}, {}};
    镜像.fail("/f/1", 500, 1);
    镜像.set_latency(120ms);
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    EXPECT_TRUE(请求.失败表.empty());
    EXPECT_EQ(界面.最后.大小文本, "3.0 / 3.0 MB");
    EXPECT_EQ(界面.最后.已收字节, 3u << 20);
    auto 见过 = [&](const std::string& 开头) {
        return std::any_of(界面.文件行.begin(), 界面.文件行.end(),
                           [&](const std::string& t) { return t.starts_with(开头); });
    };
    EXPECT_TRUE(见过("正在获取: "));
    EXPECT_TRUE(见过("重试第 1 次: 1 — HTTP 500"));
    EXPECT_EQ(界面.速度.back(), "0KB/S");
    for (const std::string& v : 界面.速度) EXPECT_LT(std::stod(v), 1e7) << v;
    const struct {
        std::uint64_t 已收, 总数;
        const char* 文本;
    } 表[] = {{0, 48, "0 / 48 B"},
              {512, 2048, "0.5 / 2.0 KB"},
              {3u << 19, 3u << 20, "1.5 / 3.0 MB"},
              {0, 0, "0 / 0 B"}};
    for (const auto& 例 : 表) EXPECT_EQ(大小文本(例.已收, 例.总数), 例.文本);
}

TEST_F(下载测试, 离开游戏目录的路径跳过并计为完成) {
    镜像.put("/evil", "x");
    下载请求 请求;
    请求.下载类型 = 下载种类::支持库;
    请求.下载地址表 = {镜像.base() + "/evil", 镜像.base() + "/evil"};
    // Two ways out are tried: climbing with ".." and an absolute path beside the game folder.
    请求.下载路径表 = {游戏("../outside"), 目录 / "elsewhere"};
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    // Both entries are listed as failures, yet the run returns true: a failed entry does not count
    // as an abort.
    EXPECT_EQ(请求.失败表.size(), 2u);
    EXPECT_FALSE(fs::exists(目录 / "outside"));
    EXPECT_FALSE(fs::exists(目录 / "elsewhere"));
    // The path is checked before any request goes out.
    EXPECT_EQ(镜像.gets("/evil"), 0);
}

TEST_F(下载测试, 截断和断线之后不留残缺文件且再次运行只取缺失的) {
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    准备列表(请求, 50, 8192);
    // Files 0, 10, 20, 30 and 40 are cut short each time. With the permanently dropped file 5 that
    // makes six failures, and 44 of 50 files remain.
    for (int i = 0; i < 50; i += 10) 镜像.truncate("/f/" + std::to_string(i));
    镜像.drop("/f/5");
    镜像.drop("/f/15", 1);  // recovers on its retry
    // One retry is enough for file 15, which is dropped once, but not for the others, whose faults
    // stay.
    选项.传输.重试次数 = 1;
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    EXPECT_EQ(请求.失败表.size(), 6u);
    for (auto& f : 请求.失败表) EXPECT_TRUE(!f.原因.empty() && f.地址.starts_with(镜像.base()));
    int present = 0;
    for (int i = 0; i < 50; ++i) {
        auto content = platform::read_file(游戏("files/" + std::to_string(i)));
        if (content) {
            // A file is either absent or whole; a truncated body must never reach the final name.
            EXPECT_EQ(content->size(), 8192u) << i;
            ++present;
        }
    }
    EXPECT_EQ(present, 44);
    for (auto& e : fs::recursive_directory_iterator(选项.游戏目录))
        EXPECT_FALSE(e.path().string().ends_with(".part"));

    镜像.clear_faults();
    镜像.reset_counts();
    下载请求 again;
    again.下载类型 = 下载种类::资源;
    准备列表(again, 50, 8192);
    ASSERT_TRUE(有限运行(again, 界面, 选项));
    // The 44 files on disk are skipped, so just the six missing ones are requested.
    EXPECT_EQ(镜像.total_gets(), 6);
    EXPECT_TRUE(again.失败表.empty());
}

}  // namespace
}  // namespace orv::download::test

namespace orv::download::test {
namespace {

TEST_F(下载测试, 选择线程数改变限制并写入设置) {
    镜像.set_latency(std::chrono::milliseconds(100));
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    准备列表(请求, 40);
    录制界面 界面;
    下载窗口 window(请求, 界面.提问(), 选项);
    window.创建完毕();
    // The limit is raised after the window has started with 10, so the new value must reach a run
    // that is already going.
    window.选择线程数(20);
    ASSERT_TRUE(window.等待结束(60s));
    EXPECT_EQ(window.快照().限制, 20);
    EXPECT_EQ(选项.配置.取(文本键::同时下载数), "20");
    // More than ten at once shows that the new limit took effect, and the next check that it is
    // still kept.
    EXPECT_GT(镜像.max_in_flight(), 10);
    EXPECT_LE(镜像.max_in_flight(), 20);
}

TEST(下载选项, 镜像主机受请求速率上限) {
    共享状态 state;
    state.配置文件 = "/run/vrnconfig.ini";
    state.端点.mirror = "https://a.mirror.test";
    state.端点.mirror_alt = "https://b.mirror.test:8443/base";
    state.端点.mirror_api = "https://a.mirror.test";
    state.端点.mirror_rate_limit = 20;
    下载选项 o = 下载选项_取自(state);
    EXPECT_EQ(o.传输.每秒请求上限, 20);
    EXPECT_EQ(o.传输.限速主机,
              (std::vector<std::string>{"a.mirror.test", "b.mirror.test", "a.mirror.test"}));
    EXPECT_EQ(o.配置.文件(), "/run/vrnconfig.ini");
}

// Waits (bounded) until the condition holds; false when it never did.
template <typename F>
bool 等到(F condition) {
    // 1500 rounds of 20 ms give about 30 seconds, and the condition is tried once more after the
    // last sleep.
    for (int i = 0; i < 1500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// What a window polls: counts, texts and each task's ending as they happen, and after an abort
// the cancelled task's ending without it being counted.
TEST_F(下载测试, 快照反映进度和每个任务的结局) {
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    准备列表且首个缓慢(请求, 5, 4000, 100);
    录制界面 界面;
    下载窗口 window(请求, 界面.提问(), 选项);
    window.创建完毕();
    // The four quick files finish while the slow first one is still running, which gives a stable
    // state to inspect: 4 of 5 done, one active, 80 percent.
    ASSERT_TRUE(等到([&] { return window.快照().完成数 == 4; }));
    window.时钟();
    下载进度 p = window.快照();
    EXPECT_EQ(p.总数, 5);
    EXPECT_EQ(p.活动数, 1);
    EXPECT_EQ(p.进度文本, "正在下载：4 / 5");
    EXPECT_EQ(p.百分比, 80);
    EXPECT_TRUE(p.速度.ends_with("KB/S"));
    EXPECT_FALSE(p.已关闭);
    std::vector<int> ended;
    for (const auto& e : p.结局) {
        EXPECT_TRUE(e.成功) << e.序号 << e.原因;
        ended.push_back(e.序号);
    }
    // Endings are listed as tasks finish, and that order varies between runs.
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<int>{2, 3, 4, 5}));
    // The argument is the number of endings the caller already has; the snapshot returns those
    // after them.
    EXPECT_TRUE(window.快照(4).结局.empty());  // a poller sees only what is new

    window.中断();
    window.结束();
    // Skipping the four known endings leaves the cancelled task alone, and 完成数 stays at 4 because
    // a cancelled task is not counted.
    p = window.快照(4);
    EXPECT_TRUE(p.已关闭);
    EXPECT_EQ(p.完成数, 4);
    ASSERT_EQ(p.结局.size(), 1u);
    EXPECT_EQ(p.结局[0].序号, 1);
    EXPECT_FALSE(p.结局[0].成功);
    EXPECT_EQ(p.结局[0].原因, "已中断");
}

// An abort while the core's redirect check waits for its answer ends the check: the window
// closes and its thread is joined without waiting for the mirror.
TEST_F(下载测试, 中断不等原版核心的跳转检查) {
    镜像.hang("/versions/1.8/client");
    下载请求 请求;
    准备原版核心(请求, "1.8");
    录制界面 界面;
    下载窗口 window(请求, 界面.提问(), 选项);
    window.创建完毕();
    ASSERT_TRUE(等到([&] { return 镜像.heads("/versions/1.8/client") == 1; }));
    auto ended = std::async(std::launch::async, [&] {
        window.中断();
        window.结束();
    });
    ASSERT_EQ(ended.wait_for(5s), std::future_status::ready);  // the check allows 10 s
    EXPECT_TRUE(window.快照().已关闭);
    EXPECT_TRUE(请求.下载地址表.empty());
    // Both checks went out together and the abort ended both: nothing was fetched after it.
    EXPECT_EQ(镜像.gets("/versions/1.8/client"), 0);
    EXPECT_EQ(镜像.gets("/versions/1.8/json"), 0);
}

// A stop from the opener's owner ends a run whose transfer hangs: the call returns, the transfer
// is cancelled and nothing of it stays on disk.
TEST_F(下载测试, 停止令牌中断挂起的下载) {
    // Only the stop ends the hanging transfer before the wait below gives up.
    选项.传输.停滞超时ms = 20000;
    // Without retries, the hanging transfer cannot be started again. The stall limit of 20 s also
    // lies beyond the 10 s wait below, so a quick end is due to the stop.
    选项.传输.重试次数 = 0;
    下载请求 请求;
    请求.下载类型 = 下载种类::支持库;
    准备列表(请求, 3, 10000);
    镜像.hang("/f/1");
    录制界面 界面;
    std::stop_source stop;
    auto run = std::async(std::launch::async,
                          [&] { return 运行下载(请求, 界面, 选项, stop.get_token()); });
    ASSERT_TRUE(等到([&] {
        // The run's thread updates 界面 while this one polls it, so the read needs its mutex.
        std::lock_guard lock(界面.m);
        // Stop once the other two files are done and the hanging request has reached the mirror;
        // then exactly one transfer is left to cancel.
        return 界面.最后.完成数 == 2 && 镜像.gets("/f/1") == 1;
    }));
    stop.request_stop();
    ASSERT_EQ(run.wait_for(10s), std::future_status::ready);
    // False means aborted, in contrast to runs with failed files, which return true.
    EXPECT_FALSE(run.get());
    EXPECT_TRUE(请求.下载中断);
    EXPECT_EQ(界面.关闭次数, 1);
    EXPECT_TRUE(界面.问题.empty());  // a stop does not ask
    EXPECT_FALSE(fs::exists(请求.下载路径表[1]));
    for (auto& e : fs::recursive_directory_iterator(选项.游戏目录))
        EXPECT_FALSE(e.path().string().ends_with(".part")) << e.path();
    auto ended = 界面.最后.结局;
    // Index 1 in the lists is task number 2.
    EXPECT_TRUE(std::any_of(ended.begin(), ended.end(),
                            [](const 任务结局& e) { return e.序号 == 2 && e.原因 == "已中断"; }));
}

}  // namespace
}  // namespace orv::download::test

// At most two decimals are kept and trailing zeros dropped: 3.0712 gives "3.07", 0.999 rounds up
// to "1" and 0.004 down to "0". The unit stays KB/S even at 1024.
TEST(速度文本, 两位小数按数值书写) {
    struct {
        double bytes;
        const char* text;
    } cases[] = {
        {0, "0KB/S"},
        {12.5 * 1024, "12.5KB/S"},
        {3.0712 * 1024, "3.07KB/S"},
        {1024 * 1024, "1024KB/S"},
        {0.004 * 1024, "0KB/S"},
        {0.999 * 1024, "1KB/S"},
    };
    for (auto& c : cases) EXPECT_EQ(orv::download::速度文本(c.bytes), c.text) << c.bytes;
}
