// The installer's port on the terminal: the busy captions as progress lines, message boxes
// printed (their CR LF as plain line ends) and answered as the other commands answer them,
// downloads run in place of the window. The lists and the catalogue belong to the window and
// show nothing here.
#pragma once
#include <mutex>
#include <string>

#include "cli/terminal_ui.h"
#include "installer/install_port.h"

namespace orv::cli {

class 终端安装界面 final : public installer::安装界面 {
  public:
    终端安装界面(终端回答 回答, download::下载选项 选项);
    void 置停止(std::stop_token 停止) { 停止_ = std::move(停止); }

    信息框结果 信息框(const 信息框参数& 参数) override;
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override;
    void 置下载标题(std::string_view 标题) override;
    void 置下载可用(bool) override {}
    void 置更新标题(std::string_view) override {}
    void 置更新可用(bool) override {}
    void 置目录获取中(bool) override {}
    void 显示目录(const installer::版本条目表&) override {}
    void 置已安装版本(const std::vector<std::string>&) override {}

  private:
    终端回答 回答_;
    download::下载选项 选项_;
    std::stop_token 停止_;
    std::mutex 锁_;
    std::string 标题_;
};

// A message text for the terminal: CR LF pairs as line ends, trailing blank lines dropped.
std::string 终端文本(std::string 文本);

}  // namespace orv::cli
