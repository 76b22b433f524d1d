// The installer's port on its window: the worker's setters are queued to the UI thread in the
// order it issues them, its questions block it until answered, and its download windows go to
// the download window the program wired in. After 请求停止 (the window closing) nothing queued
// or asked reaches the window any more: queued calls are dropped on arrival and a waiting
// question gives up.
#pragma once
#include <stop_token>

#include "installer/install_port.h"

namespace orv::ui {

class 整合包窗口;

class 整合包窗口界面 final : public installer::安装界面 {
  public:
    整合包窗口界面(整合包窗口& 窗口, download::下载窗口入口& 下载窗口);

    // UI thread only.
    void 请求停止() { 停止_.request_stop(); }

    信息框结果 信息框(const 信息框参数& 参数) override;
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override;
    void 置下载标题(std::string_view 标题) override;
    void 置下载可用(bool 可用) override;
    void 置更新标题(std::string_view 标题) override;
    void 置更新可用(bool 可用) override;
    void 置目录获取中(bool 获取中) override;
    void 显示目录(const installer::版本条目表& 表) override;
    void 目录获取失败(std::string_view 原因) override;
    void 置已安装版本(const std::vector<std::string>& 版本) override;

  private:
    // Queues 动作 to the window; dropped when the stop came first.
    template <class F>
    void 排队(F 动作);

    整合包窗口& 窗口_;
    download::下载窗口入口& 下载窗口_;
    std::stop_source 停止_;
};

}  // namespace orv::ui
