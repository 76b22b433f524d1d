// The download ports on the terminal: a progress line (count or percentage, bar, speed),
// message boxes printed and answered by --yes / --no, a typed answer or their default, and
// the list of files that did not arrive.
#pragma once
#include <chrono>
#include <mutex>
#include <stop_token>
#include <string>

#include "download/asset_download.h"
#include "download/download_port.h"
#include "download/download_window.h"

namespace orv::cli {

struct 命令环境;

enum class 终端回答 { 询问, 是, 否 };

// --yes, --no or neither.
终端回答 终端回答_取自(const 命令环境& env);

// Answers a message box on the terminal: --yes takes the first button, --no the last; else a
// typed number or caption when stdin is a terminal (the default after the countdown or on an
// empty line), else the default. A stop request while it waits answers the default.
信息框结果 终端信息框(const 信息框参数& 参数, 终端回答 回答, std::stop_token 停止 = {});

class 终端下载界面 : public download::下载界面 {
  public:
    explicit 终端下载界面(终端回答 回答);
    信息框结果 信息框(const 信息框参数& 参数) override { return 终端信息框(参数, 回答_); }
    void 显示(const download::下载进度& 进度) override;

  private:
    void 画(const download::下载进度& 进度);
    终端回答 回答_;
    bool 终端_;
    std::mutex 锁_;
    std::string 标题_, 说明_;  // the lines printed already
    bool 已结束_ = false;
    std::chrono::steady_clock::time_point 上次输出_{};
};

// One download run on the terminal in place of the window: Ctrl-C aborts it as the window's
// close button would, and so does 停止. False when aborted.
bool 终端运行下载(download::下载请求& 请求, 终端回答 回答, const download::下载选项& 选项,
                  std::stop_token 停止);

// The asset download's port: runs the download in place of the window.
class 终端资源界面 : public download::资源下载界面 {
  public:
    终端资源界面(终端回答 回答, download::下载选项 选项) : 回答_(回答), 选项_(std::move(选项)) {}
    信息框结果 信息框(const 信息框参数& 参数) override { return 终端信息框(参数, 回答_); }
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override {
        return 终端运行下载(请求, 回答_, 选项_, std::move(停止));
    }

  private:
    终端回答 回答_;
    download::下载选项 选项_;
};

// Prints the files that failed, each with its address and reason; returns how many.
size_t 打印失败(const download::下载请求& 请求);

// A failure reason for the terminal: the network library's and the server's English texts
// come after a Chinese lead-in that says whose words they are.
std::string 原因说明(const std::string& 原因);

}  // namespace orv::cli
