// Shared pieces of the download tests: a recording port with scripted answers, and a run
// folder with a loopback mirror behind its endpoints.
#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "download/asset_download.h"
#include "download/download_port.h"
#include "download/download_window.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"

namespace orv::download::test {

// Runs 运行下载 to its end, or stops it once 最长 has passed and fails the test: a run that
// regresses into a hang ends as a failure instead of holding the suite.
inline bool 有限运行(下载请求& 请求, 下载界面& 界面, const 下载选项& 选项,
                     std::stop_token 外部 = {},
                     std::chrono::seconds 最长 = std::chrono::seconds(60)) {
    std::stop_source stop;
    std::stop_callback pass_on(外部, [&] { stop.request_stop(); });
    std::atomic<bool> overran{false};
    bool finished;
    {
        std::jthread watchdog([&](std::stop_token done) {
            std::mutex m;
            std::condition_variable_any cv;
            std::unique_lock lock(m);
            if (!cv.wait_for(lock, done, 最长, [] { return false; }) && !done.stop_requested()) {
                overran = true;
                stop.request_stop();
            }
        });
        finished = 运行下载(请求, 界面, 选项, stop.get_token());
    }
    if (overran) ADD_FAILURE() << "the download run was still going after " << 最长.count() << " s";
    return finished;
}

class 录制界面 : public 资源下载界面, public 下载界面 {
  public:
    // Answers message boxes with these buttons in turn (1 once they are used up).
    std::vector<int> 答案;
    const 下载选项* 选项 = nullptr;  // for 打开下载窗口

    信息框结果 信息框(const 信息框参数& p) override {
        std::lock_guard lock(m);
        问题.push_back(p.文本);
        信息框结果 r;
        if (!答案.empty()) {
            r.按钮 = 答案.front();
            答案.erase(答案.begin());
        }
        return r;
    }
    void 显示(const 下载进度& p) override {
        std::lock_guard lock(m);
        进度.push_back(p.进度文本);
        速度.push_back(p.速度);
        文件行.push_back(p.文件行);
        if (p.已关闭) ++关闭次数;
        最后 = p;
    }
    bool 打开下载窗口(下载请求& 请求, std::stop_token 停止) override {
        ++窗口次数;
        return 有限运行(请求, *this, *选项, std::move(停止));
    }

    // The question port a window model takes (both bases answer the same way).
    信息框接口& 提问() { return static_cast<下载界面&>(*this); }

    // The task numbers of the last view, sorted.
    std::vector<int> 结束序号() {
        std::lock_guard lock(m);
        std::vector<int> out;
        for (const auto& e : 最后.结局) out.push_back(e.序号);
        std::sort(out.begin(), out.end());
        return out;
    }

    std::mutex m;
    std::vector<std::string> 问题, 进度, 速度, 文件行;
    下载进度 最后;     // the view last shown
    int 关闭次数 = 0;  // views shown with the window gone
    int 窗口次数 = 0;
};

// A clock for the engine that runs 倍数 times faster than the steady clock from now on: what the
// engine schedules by it (retry waits, the request-rate cap) can be checked against the same
// clock without the test waiting the scheduled time.
inline std::function<std::chrono::steady_clock::time_point()> 快时钟(int 倍数) {
    auto start = std::chrono::steady_clock::now();
    return [start, 倍数] { return start + (std::chrono::steady_clock::now() - start) * 倍数; };
}

class 下载测试 : public ::testing::Test {
  protected:
    orv::test::TempFolder 目录;
    orv::test::LoopbackMirror 镜像;
    orv::test::LoopbackMirror 备用镜像;
    下载选项 选项;

    void SetUp() override {
        选项.配置 = 设置(目录 / "vrnconfig.ini");
        选项.游戏目录 = 目录 / ".minecraft";
        选项.端点.mirror = 镜像.base();
        选项.端点.mirror_alt = 备用镜像.base();
        选项.端点.mirror_rate_limit = 0;
        选项.传输.连接超时ms = 2000;
        选项.传输.停滞超时ms = 2000;
        选项.传输.重试间隔ms = 20;
        选项.时钟周期 = std::chrono::milliseconds(50);
    }

    std::string 游戏(std::string_view relative) const {
        return 选项.游戏目录 + "/" + std::string(relative);
    }

    // n files "/f/<i>" of a few bytes each on the mirror, queued in list mode.
    void 准备列表(下载请求& 请求, int n, size_t size = 64) {
        for (int i = 0; i < n; ++i) {
            std::string path = "/f/" + std::to_string(i);
            镜像.put(path, std::string(size, static_cast<char>('a' + i % 26)));
            请求.下载地址表.push_back(镜像.base() + path);
            请求.下载路径表.push_back(游戏("files/" + std::to_string(i)));
        }
    }

    // The core of a parent version, fetched into its version folder.
    void 准备原版核心(下载请求& 请求, const std::string& 版本) {
        请求.下载类型 = 下载种类::原版核心;
        请求.下载名称 = 版本;
        请求.下载目录 = 游戏("versions/" + 版本);
    }

    // 准备列表 with the first file ("/f/0") made `size` bytes sent at `rate` bytes per second.
    void 准备列表且首个缓慢(下载请求& 请求, int n, size_t size, int rate) {
        准备列表(请求, n);
        镜像.put("/f/0", std::string(size, 's'));
        镜像.drip("/f/0", rate);
    }
};

}  // namespace orv::download::test
