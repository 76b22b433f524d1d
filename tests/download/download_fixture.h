// Shared pieces of the download tests: a recording port with scripted answers, and a run
// folder with a loopback mirror behind its endpoints.
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "download/asset_download.h"
#include "download/download_port.h"
#include "download/download_window.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"

namespace orv::download::test {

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
    void 置标题(std::string_view t) override { 记(标题, t); }
    void 置说明(std::string_view t) override { 记(说明, t); }
    void 置线程标签(std::string_view t) override { 记(线程标签, t); }
    void 置进度(std::string_view t, int) override { 记(进度, t); }
    void 置速度(std::string_view t) override { 记(速度, t); }
    void 任务结束(int 序号, bool, std::string_view) override {
        std::lock_guard lock(m);
        结束序号.push_back(序号);
    }
    void 关闭() override {
        std::lock_guard lock(m);
        ++关闭次数;
    }
    bool 打开下载窗口(下载请求& 请求, int) override {
        ++窗口次数;
        return 运行下载(请求, *this, *选项);
    }

    std::mutex m;
    std::vector<std::string> 问题, 标题, 说明, 线程标签, 进度, 速度;
    std::vector<int> 结束序号;
    int 关闭次数 = 0;
    int 窗口次数 = 0;

  private:
    void 记(std::vector<std::string>& v, std::string_view t) {
        std::lock_guard lock(m);
        v.emplace_back(t);
    }
};

class 下载测试 : public ::testing::Test {
  protected:
    orv::test::TempFolder 目录;
    orv::test::LoopbackMirror 镜像;
    orv::test::LoopbackMirror 备用镜像;
    下载选项 选项;

    void SetUp() override {
        选项.配置文件 = 目录 / "vrnconfig.ini";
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
};

}  // namespace orv::download::test
