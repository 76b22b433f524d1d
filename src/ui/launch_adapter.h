// The launch port on the main window: the launch thread's setters are queued to the UI thread
// in the order it issues them; its questions and the settings window block the launch thread
// until answered, or until the window asks the launch to stop; downloads go to the download
// window the program wired in.
#pragma once
#include <stop_token>

#include "launch/launch_ui.h"

namespace orv::ui {

class 启动窗口;

class 主窗口启动界面 final : public launch::启动界面 {
  public:
    主窗口启动界面(启动窗口& 窗口, download::下载窗口入口& 下载窗口);

    // Questions still waiting, and those asked later, give up (the program is ending).
    void 请求停止() { 停止_.request_stop(); }

    信息框结果 信息框(const 信息框参数& 参数) override;
    void 置进度(std::string_view 文本) override;
    void 显示进度(bool 显示) override;
    void 置启动按钮(std::string_view 标题, bool 可用) override;
    void 提示(std::string_view 文本) override;
    void 进入托盘() override;
    void 离开托盘() override;
    void 显示主窗口() override;
    void 打开文件(const std::string& 路径) override;
    void 打开设置窗口() override;
    void 刷新版本列表() override;
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override;

  private:
    启动窗口& 窗口_;
    download::下载窗口入口& 下载窗口_;
    std::stop_source 停止_;
};

}  // namespace orv::ui
