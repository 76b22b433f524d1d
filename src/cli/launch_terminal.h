// The launch port on the terminal: progress on one line redrawn in place on a terminal and as
// plain lines when stderr is piped; message boxes printed with the answer taken from --yes /
// --no, a typed one or the box's default; downloads run in place of the window (a stop of the
// launch aborts them as the window's close button would). The window's captions are not
// echoed.
#pragma once
#include "cli/terminal_ui.h"
#include "launch/launch_ui.h"

namespace orv::cli {

class 终端启动界面 final : public launch::启动界面 {
  public:
    终端启动界面(终端回答 回答, download::下载选项 下载选项);
    // Questions asked after a stop request (Ctrl-C) stop waiting for an answer.
    void 置停止(std::stop_token 停止) { 停止_ = std::move(停止); }
    信息框结果 信息框(const 信息框参数& 参数) override;
    void 置进度(std::string_view 文本) override;
    void 显示进度(bool 显示) override;
    void 置启动按钮(std::string_view, bool) override {}
    void 提示(std::string_view 文本) override;
    void 进入托盘() override;
    void 离开托盘() override { 游戏运行中_ = false; }
    void 显示主窗口() override {}
    void 打开文件(const std::string& 路径) override;
    void 打开设置窗口() override;
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override;
    void 刷新版本列表() override {}

  private:
    // Ends a progress line left open on the terminal, so the next output starts on its own.
    void 结束进度行();

    终端回答 回答_;
    download::下载选项 下载选项_;
    std::stop_token 停止_;
    bool 终端_;
    bool 行未结束_ = false;
    bool 游戏运行中_ = false;  // the game shares the terminal: progress goes on lines of its own
};

}  // namespace orv::cli
