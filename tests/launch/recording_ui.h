// A launch port for tests: records every call in order as one line of text and answers
// message boxes from a script (default: the box's own default button).
#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "download/download_request.h"
#include "launch/launch_ui.h"

namespace orv::test {

class RecordingUi : public launch::启动界面 {
  public:
    std::vector<std::string> 记录;  // e.g. "进度:检查资源文件", "按钮:重新启动:1"
    std::vector<信息框参数> 信息框记录;
    std::vector<std::string> 提示记录;  // notes, kept apart from the sequence of calls
    std::deque<int> 回答;               // scripted answers, used in order
    // Runs a download in place of the window (the test writes the files it wants).
    std::function<void(download::下载请求&, std::stop_token)> 下载;
    int 下载次数 = 0;

    信息框结果 信息框(const 信息框参数& p) override {
        std::lock_guard lock(m_);
        信息框记录.push_back(p);
        记录.push_back("信息框:" + p.文本);
        信息框结果 r;
        r.按钮 = p.默认按钮;
        if (!回答.empty()) {
            r.按钮 = 回答.front();
            回答.pop_front();
        }
        return r;
    }
    void 置进度(std::string_view t) override { add("进度:" + std::string(t)); }
    void 显示进度(bool s) override { add(s ? "显示进度" : "隐藏进度"); }
    void 提示(std::string_view t) override {
        std::lock_guard lock(m_);
        提示记录.emplace_back(t);
    }
    void 置启动按钮(std::string_view t, bool on) override {
        add("按钮:" + std::string(t) + (on ? ":1" : ":0"));
    }
    void 进入托盘() override { add("进入托盘"); }
    void 离开托盘() override { add("离开托盘"); }
    void 显示主窗口() override { add("显示主窗口"); }
    void 打开文件(const std::string& p) override { add("打开:" + p); }
    void 打开设置窗口() override { add("设置窗口"); }
    void 刷新版本列表() override { add("刷新版本列表"); }
    bool 打开下载窗口(download::下载请求& r, std::stop_token stop) override {
        add("下载:" + std::to_string(static_cast<int>(r.下载类型)));
        ++下载次数;
        if (下载) 下载(r, std::move(stop));
        return !r.下载中断;
    }

    bool 有(const std::string& line) const {
        std::lock_guard lock(m_);
        for (auto& l : 记录)
            if (l == line) return true;
        return false;
    }
    // The recorded lines that start with the prefix, in order.
    std::vector<std::string> 以(const std::string& prefix) const {
        std::lock_guard lock(m_);
        std::vector<std::string> out;
        for (auto& l : 记录)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

  private:
    void add(std::string s) {
        std::lock_guard lock(m_);
        记录.push_back(std::move(s));
    }
    mutable std::mutex m_;
};

}  // namespace orv::test
