// The launch port on the terminal: progress as lines, message boxes printed with the answer
// taken from --yes / --no, a typed one or the box's default, downloads run in place of the
// window (Ctrl-C aborts them as the window's close button would).
#pragma once
#include "cli/terminal_ui.h"
#include "launch/launch_ui.h"

namespace orv::cli {

class 终端启动界面 final : public launch::启动界面 {
  public:
    explicit 终端启动界面(终端回答 回答) : 回答_(回答) {}
    信息框结果 信息框(const 信息框参数& 参数) override { return 终端信息框(参数, 回答_); }
    void 置进度(std::string_view 文本) override;
    void 显示进度(bool) override {}
    void 置启动按钮(std::string_view 标题, bool 可用) override;
    void 进入托盘() override {}
    void 离开托盘() override {}
    void 显示主窗口() override {}
    void 打开文件(const std::string& 路径) override;
    void 打开设置窗口() override;
    void 打开下载窗口(download::下载请求& 请求, bool 属于主窗口) override;
    void 刷新版本列表() override {}

  private:
    终端回答 回答_;
};

}  // namespace orv::cli
