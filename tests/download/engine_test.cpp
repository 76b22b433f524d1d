// The transfer engine on a loopback mirror: integrity of what lands on disk, retries and
// back-off, redirects, Range segments, fallback addresses, and no leaked handles.
#include <dirent.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <map>
#include <thread>

#include "download/part_file.h"
#include "download/transfer_engine.h"
#include "download_fixture.h"
#include "platform/files.h"
#include "startup/settings_file.h"

namespace orv::download::test {
namespace {

namespace fs = std::filesystem;

// Runs tasks to their end and keeps every result (and how often each task ended). A run still
// going after 最长 is cancelled and fails the test instead of hanging it.
class 引擎运行 {
  public:
    // 旁听: further callbacks (its 结束 is the runner's own).
    explicit 引擎运行(传输选项 o, 传输回调 旁听 = {})
        : engine_(std::move(o), 回调(std::move(旁听))) {}

    // Queues the tasks and waits until each has a result, which come back in the order of tasks,
    // not the order of ending. The lock is taken only after queuing, so a task that ends early can
    // record its result meanwhile; the wait tests the condition before sleeping and cannot miss
    // it.
    std::vector<传输结果> 全部(const std::vector<传输任务>& tasks,
                               std::chrono::seconds 最长 = std::chrono::seconds(60)) {
        std::vector<int> ids;
        for (auto& t : tasks) ids.push_back(engine_.加入(t));
        std::unique_lock lock(m_);
        auto all_ended = [&] {
            return std::all_of(ids.begin(), ids.end(), [&](int id) { return 结果_.count(id); });
        };
        if (!cv_.wait_for(lock, 最长, all_ended)) {
            ADD_FAILURE() << "the engine's tasks were still running after " << 最长.count() << " s";
            engine_.全部取消();
            // Cancelled tasks still report through the callback, so they get a little longer. One
            // that stays silent even then is returned as a default result by the [] below.
            cv_.wait_for(lock, std::chrono::seconds(10), all_ended);
        }
        std::vector<传输结果> out;
        for (int id : ids) out.push_back(结果_[id]);
        return out;
    }
    传输结果 一个(传输任务 t) { return 全部({std::move(t)}).front(); }
    void 取消() { engine_.全部取消(); }
    int 结束次数(int id) {
        std::lock_guard lock(m_);
        return 次数_[id];
    }

  private:
    传输回调 回调(传输回调 cb) {
        cb.结束 = [this](int id, const 传输结果& r) {
            std::lock_guard lock(m_);
            结果_[id] = r;
            ++次数_[id];
            cv_.notify_all();
        };
        return cb;
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::map<int, 传输结果> 结果_;
    std::map<int, int> 次数_;
    传输引擎 engine_;
};

std::string 读(const std::string& path) {
    return platform::read_file(path).value_or("<none>");
}

// The pattern repeats every 251 bytes, which does not divide 64 KiB: 65536 % 251 is 25. A segment
// written at the place of another therefore changes the content, not just the order of equal
// blocks.
std::string 大文件(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 % 251);
    return s;
}

bool 有残留(const std::string& folder) {
    // The iterator would throw on a folder that does not exist; no folder means nothing left
    // behind.
    if (!fs::exists(folder)) return false;
    for (auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.path().string().ends_with(".part")) return true;
    }
    return false;
}

class 引擎测试 : public 下载测试 {
  protected:
    传输任务 任务(const std::string& path, const std::string& target, int connections = 1) {
        传输任务 t;
        t.地址 = 镜像.base() + path;
        t.目标 = 目录 / target;
        t.连接数 = connections;
        return t;
    }
};

TEST_F(引擎测试, 取得文件且不动已有文件) {
    镜像.put("/a", "alpha");
    镜像.put("/b", "beta");
    // Differs from what the mirror would send, so the checks show that the file was neither
    // replaced nor requested, though the task counts as a success.
    目录.write("b", "kept");
    引擎运行 run(选项.传输);
    auto r = run.全部({任务("/a", "a"), 任务("/b", "b")});
    EXPECT_TRUE(r[0].成功);
    EXPECT_EQ(读(目录 / "a"), "alpha");
    EXPECT_TRUE(r[1].成功 && r[1].已存在);
    EXPECT_EQ(读(目录 / "b"), "kept");
    EXPECT_EQ(镜像.gets("/b"), 0);
}

TEST_F(引擎测试, 目录目标以地址最后一段命名) {
    镜像.put("/v/1.0/client.jar", "jar");
    fs::create_directories(目录 / "ver");
    引擎运行 run(选项.传输);
    // The query is not part of the name: "client.jar?x=1" is saved as client.jar.
    auto r = run.一个(任务("/v/1.0/client.jar?x=1", "ver/"));
    EXPECT_TRUE(r.成功) << r.原因;
    EXPECT_EQ(读(目录 / "ver/client.jar"), "jar");
    EXPECT_EQ(地址文件名("http://h"), "");
    // ".." gives no name at all, so a folder target cannot turn into its parent.
    EXPECT_EQ(地址文件名("http://h/a/.."), "");
}

TEST_F(引擎测试, 大小或哈希不符时不留文件) {
    镜像.put("/x", "hello");
    引擎运行 run(选项.传输);
    auto good = 任务("/x", "good");
    // This task has both size and hash, the hash in capitals. The other two each set one wrong
    // value, so the reason given shows which check stopped them.
    good.校验 = {5, "AAF4C61DDCC5E8A2DABEDE0F3B482CD9AEA9434D"};  // SHA-1 of "hello"
    auto bad_hash = 任务("/x", "bad_hash");
    bad_hash.校验.哈希 = std::string(40, '0');
    auto bad_size = 任务("/x", "bad_size");
    bad_size.校验.大小 = 6;
    auto r = run.全部({good, bad_hash, bad_size});
    EXPECT_TRUE(r[0].成功) << r[0].原因;
    EXPECT_FALSE(r[1].成功);
    EXPECT_NE(r[1].原因.find("SHA-1"), std::string::npos);
    EXPECT_FALSE(r[2].成功);
    EXPECT_NE(r[2].原因.find("大小不符"), std::string::npos);
    EXPECT_FALSE(fs::exists(目录 / "bad_hash"));
    EXPECT_FALSE(fs::exists(目录 / "bad_size"));
    EXPECT_FALSE(有残留(目录.path()));
}

TEST_F(引擎测试, 重试与退避) {
    镜像.put("/busy", "ok");
    镜像.too_many("/busy", 1, 1);
    镜像.put("/flaky", "ok");
    镜像.fail("/flaky", 503, 2);
    镜像.put("/cut", 大文件(100000));
    镜像.truncate("/cut", 1);
    auto clock = 快时钟(20);
    // Must be set before 引擎运行 is built, as the engine is given its options there.
    选项.传输.时钟源 = clock;
    引擎运行 run(选项.传输);
    auto start = clock();
    auto r = run.全部({任务("/busy", "busy"), 任务("/flaky", "flaky"), 任务("/cut", "cut"),
                       任务("/none", "none")});
    auto waited = clock() - start;  // as the engine counts time
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(r[i].成功) << i << r[i].原因;
    // With the clock running 20 times faster, the one second asked for takes about 50 ms of real
    // time. The limit is a little under 1000 ms to leave some room.
    EXPECT_GE(waited, std::chrono::milliseconds(900));  // Retry-After: 1 was honoured
    EXPECT_EQ(镜像.gets("/busy"), 2);
    // Two answers of 503, then the file: three requests.
    EXPECT_EQ(镜像.gets("/flaky"), 3);
    EXPECT_EQ(读(目录 / "cut"), 大文件(100000));
    EXPECT_FALSE(r[3].成功);
    EXPECT_EQ(r[3].原因, "HTTP 404");
    EXPECT_EQ(镜像.gets("/none"), 1);  // a 404 is final
}

TEST_F(引擎测试, 跟随相对和绝对重定向) {
    镜像.put("/real", "data");
    镜像.redirect("/rel", "/real");
    镜像.redirect("/abs", 镜像.base() + "/real", 301);
    镜像.redirect("/loop", "/loop");
    引擎运行 run(选项.传输);
    auto r = run.全部({任务("/rel", "rel"), 任务("/abs", "abs"), 任务("/loop", "loop")});
    EXPECT_TRUE(r[0].成功 && r[1].成功);
    // The result names the address that finally answered, not the one asked for first.
    EXPECT_EQ(r[0].地址, 镜像.base() + "/real");
    EXPECT_EQ(读(目录 / "abs"), "data");
    EXPECT_FALSE(r[2].成功);
    EXPECT_EQ(镜像.gets("/loop"), 11);  // the first request and ten redirects, no retries
}

TEST_F(引擎测试, 大文件分段下载) {
    选项.传输.分段大小 = 64 * 1024;
    std::string big = 大文件(300 * 1024);
    镜像.put("/big", big);
    镜像.put("/big1", big);
    // No Range can name a byte of an empty file, yet the task has to succeed and leave an empty
    // file.
    镜像.put("/empty", "");
    引擎运行 run(选项.传输);
    auto r =
        run.全部({任务("/big", "big", 3), 任务("/big1", "big1", 1), 任务("/empty", "empty", 3)});
    EXPECT_TRUE(r[0].成功 && r[1].成功);
    EXPECT_TRUE(r[2].成功) << r[2].原因;
    EXPECT_EQ(读(目录 / "empty"), "");
    EXPECT_EQ(读(目录 / "big"), big);
    // 300 KiB is nearly five pieces of 64 KiB, but with three connections exactly three ranged
    // requests are expected; with one connection the file is asked for whole.
    EXPECT_EQ(镜像.ranged_gets("/big"), 3);
    EXPECT_EQ(镜像.ranged_gets("/big1"), 0);
}

// Once the first segment has told the length, the other segments are out before the engine
// next waits for the network: held back, they would wait for the wait's time-out (a second).
TEST_F(引擎测试, 其余分段在下次等待前发出) {
    选项.传输.分段大小 = 64 * 1024;
    std::string big = 大文件(300 * 1024);
    镜像.put("/big", big);
    std::mutex m;
    bool length_known = false;
    std::vector<int> out_after_length;  // requests out at each wait once the length is known
    传输回调 旁听;
    旁听.得到长度 = [&](int, std::uint64_t) {
        std::lock_guard lock(m);
        length_known = true;
    };
    旁听.等待网络 = [&](int out) {
        std::lock_guard lock(m);
        if (length_known) out_after_length.push_back(out);
    };
    引擎运行 run(选项.传输, 旁听);
    auto r = run.一个(任务("/big", "big", 3));
    EXPECT_TRUE(r.成功) << r.原因;
    EXPECT_EQ(读(目录 / "big"), big);
    std::lock_guard lock(m);
    ASSERT_FALSE(out_after_length.empty());
    // The two later segments at least (the first may have ended in the same pass).
    EXPECT_GE(out_after_length.front(), 2);
}

TEST_F(引擎测试, 无ContentRange的分段回答不当作整个文件) {
    选项.传输.分段大小 = 64 * 1024;
    std::string big = 大文件(300 * 1024);
    镜像.put("/bare", big);
    镜像.partial_without_range("/bare");
    镜像.put("/small", "tiny");
    镜像.partial_without_range("/small");
    引擎运行 run(选项.传输);
    auto r = run.全部({任务("/bare", "bare", 3), 任务("/small", "small", 3)});
    EXPECT_TRUE(r[0].成功) << r[0].原因;
    std::string got = 读(目录 / "bare");
    EXPECT_EQ(got.size(), big.size());  // asked for whole after the bare 64 KiB answer
    // Compared inside EXPECT_TRUE so that a mismatch does not print 300 KiB of bytes.
    EXPECT_TRUE(got == big);
    EXPECT_EQ(镜像.gets("/bare"), 2);
    EXPECT_TRUE(r[1].成功) << r[1].原因;  // shorter than asked: that is the whole file
    EXPECT_EQ(读(目录 / "small"), "tiny");
    EXPECT_EQ(镜像.gets("/small"), 1);
}

TEST_F(引擎测试, 同一路径的多个任务依次结束) {
    镜像.put("/same", "same");
    // The delay keeps the first transfer running while the other three tasks for the same target
    // are waiting.
    镜像.set_latency(std::chrono::milliseconds(50));
    引擎运行 run(选项.传输);
    std::vector<传输任务> tasks(4, 任务("/same", "same"));
    auto r = run.全部(tasks);
    EXPECT_EQ(镜像.gets("/same"), 1);
    EXPECT_EQ(读(目录 / "same"), "same");
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_TRUE(r[i].成功) << i;
        // Only the first task fetches the file; the other three find it in place and end as
        // already present.
        EXPECT_EQ(r[i].已存在, i > 0) << i;
    }
}

TEST_F(引擎测试, 失败后改用备用地址但404不改) {
    镜像.fail("/maven/x.jar", 500);
    备用镜像.put("/maven/x.jar", "from alt");
    备用镜像.put("/maven/y.jar", "from alt");
    引擎运行 run(选项.传输);
    auto t = 任务("/maven/x.jar", "x.jar");
    t.备用地址 = 备用镜像.base() + "/maven/x.jar";
    // y.jar is not on the main mirror, so the answer is 404. The other mirror does have it, which
    // is why the count of 0 below proves that it was not asked.
    auto missing = 任务("/maven/y.jar", "y.jar");
    missing.备用地址 = 备用镜像.base() + "/maven/y.jar";
    auto r = run.全部({t, missing});
    EXPECT_TRUE(r[0].成功) << r[0].原因;
    EXPECT_EQ(读(目录 / "x.jar"), "from alt");
    EXPECT_EQ(r[0].地址, t.备用地址);
    EXPECT_FALSE(r[1].成功);
    EXPECT_EQ(备用镜像.gets("/maven/y.jar"), 0);
}

TEST_F(引擎测试, 请求速率上限) {
    选项.传输.每秒请求上限 = 20;
    // The limit applies to the hosts listed here, so the loopback host has to be named for the
    // mirror to be covered.
    选项.传输.限速主机 = {"127.0.0.1"};
    std::vector<传输任务> tasks;
    for (int i = 0; i < 30; ++i) {
        镜像.put("/r" + std::to_string(i), "x");
        tasks.push_back(任务("/r" + std::to_string(i), "r" + std::to_string(i)));
    }
    auto clock = 快时钟(20);
    选项.传输.时钟源 = clock;
    引擎运行 run(选项.传输);
    auto start = clock();
    run.全部(tasks);
    // A burst of 20, then the remaining 10 at 20 per second of the engine's clock.
    EXPECT_GE(clock() - start, std::chrono::milliseconds(450));
}

// The count also takes in "." and ".." and the descriptor opendir itself uses. They are the same
// in each count, so only differences between two counts mean anything.
int 计数(const char* folder) {
    int n = 0;
    if (DIR* d = ::opendir(folder)) {
        while (::readdir(d)) ++n;
        ::closedir(d);
    }
    return n;
}

TEST_F(引擎测试, 两千个任务不漏句柄和线程) {
    for (int i = 0; i < 2000; ++i) 镜像.put("/f/" + std::to_string(i), std::to_string(i));
    选项.配置.置(文本键::同时下载数, "64");
    // Counted with the mirrors already running and before the engine starts, so that what is left
    // over at the end can only come from the run.
    int fds = 计数("/proc/self/fd");
    int threads = 计数("/proc/self/task");
    {
        下载请求 请求;
        请求.下载类型 = 下载种类::资源;
        准备列表(请求, 2000);
        录制界面 界面;
        ASSERT_TRUE(有限运行(请求, 界面, 选项));
        EXPECT_TRUE(请求.失败表.empty());
        std::vector<int> ended = 界面.结束序号();
        ASSERT_EQ(ended.size(), 2000u);
        EXPECT_EQ(ended.back(), 2000);
        // The list is sorted, so a task reported twice would stand next to itself. With 2000
        // entries, none repeated and 2000 the last, each task ended once.
        EXPECT_EQ(std::adjacent_find(ended.begin(), ended.end()), ended.end());
    }
    // The mirror closes its ends of the connections when it notices them gone.
    for (int i = 0; i < 100 && 计数("/proc/self/fd") != fds; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop above allows up to 100 × 20 ms = 2 s for this number to settle.
    EXPECT_EQ(计数("/proc/self/fd"), fds);
    EXPECT_EQ(计数("/proc/self/task"), threads);
}

TEST_F(引擎测试, 取消时不留部分文件) {
    镜像.put("/slow", 大文件(1000));
    镜像.set_latency(std::chrono::milliseconds(500));
    引擎运行 run(选项.传输);
    传输结果 r;
    // 一个 blocks until the task ends, so it runs on its own thread while this one cancels. r may be
    // read only after the join.
    std::thread t([&] { r = run.一个(任务("/slow", "slow")); });
    // 100 ms falls well inside the 500 ms delay, so the cancel arrives while the request is still
    // waiting for its answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    run.取消();
    t.join();
    EXPECT_EQ(r.原因, "已中断");
    EXPECT_FALSE(fs::exists(目录 / "slow"));
    EXPECT_FALSE(有残留(目录.path()));
}

// A transfer that trickles keeps its own slot only: the other 39 files of the run end while it
// is still running (before, they queued behind it on one connection).
TEST_F(引擎测试, 一个慢传输不拖住其他) {
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    // 100,000 bytes at 4 per second would take about seven hours, so the first file cannot end
    // during the test.
    准备列表且首个缓慢(请求, 40, 100000, 4);
    录制界面 界面;
    std::stop_source stop;
    std::thread run([&] { 有限运行(请求, 界面, 选项, stop.get_token()); });
    auto others_ended = [&] { return 界面.结束序号().size() >= 39; };
    // Waits at most 1500 × 20 ms = 30 s, half of the 60 s after which 有限运行 would stop the run and
    // fail the test.
    for (int i = 0; i < 1500 && !others_ended(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<int> ended = 界面.结束序号();
    EXPECT_EQ(ended.size(), 39u);
    // Task numbers start at 1, so this is the slow first file: it must be the one missing from the
    // 39.
    EXPECT_EQ(std::count(ended.begin(), ended.end(), 1), 0);
    // Without this the join would wait on the slow file until the time limit. The checks above are
    // EXPECTs for the same reason: leaving the test early would destroy a thread that has not been
    // joined.
    stop.request_stop();
    run.join();
}

// A trickle or a silent server ends the request and, after the retries, the task, with the
// address and the cause in the failure list; a transfer above the minimum is left alone.
TEST_F(引擎测试, 低于最低速度的传输重试后失败) {
    // Below 1000 bytes per second for 300 ms counts as too slow. /drip sends 4 per second and
    // /hang none, while /steady sends its 6000 bytes at 20,000 per second, in about 0.3 s.
    选项.传输.最低速度 = 1000;
    选项.传输.最低速度时长ms = 300;
    选项.传输.重试次数 = 1;
    struct Case {
        const char* path;
        int rate;  // bytes per second; 0 = headers, then nothing
        bool lands;
    } cases[] = {
        {"/drip", 4, false},
        {"/hang", 0, false},
        {"/steady", 20000, true},
    };
    下载请求 请求;
    for (const Case& c : cases) {
        镜像.put(c.path, std::string(6000, 'd'));
        if (c.rate > 0) 镜像.drip(c.path, c.rate);
        if (c.rate == 0) 镜像.hang(c.path);
        请求.下载地址表.push_back(镜像.base() + c.path);
        请求.下载路径表.push_back(游戏(std::string("files") + c.path));
    }
    录制界面 界面;
    // The run itself ends with true even though two of its files fail; their failures appear only
    // in 失败表.
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(fs::exists(请求.下载路径表[i]), c.lands) << c.path;
        // 序号 counts from 1 in the order of queuing, so case i is looked up as i + 1.
        auto failure = std::find_if(请求.失败表.begin(), 请求.失败表.end(),
                                    [&](const 失败记录& f) { return f.序号 == int(i + 1); });
        if (failure == 请求.失败表.end()) {
            EXPECT_TRUE(c.lands) << c.path;
            continue;
        }
        EXPECT_FALSE(c.lands) << c.path << ": " << failure->原因;
        EXPECT_EQ(failure->地址, 镜像.base() + c.path);
        EXPECT_NE(failure->原因.find("速度过低"), std::string::npos) << failure->原因;
        EXPECT_EQ(镜像.gets(c.path), 2) << c.path;  // tried again once
    }
    EXPECT_FALSE(有残留(选项.游戏目录));
}

}  // namespace
}  // namespace orv::download::test
