// A launch's downloads behind the main window's progress label: the download engine runs on
// the launch thread, the label shows its header and progress, and its questions come up as
// message boxes. The main window uses it where no download window has been wired in.
#pragma once
#include <QObject>
#include <functional>
#include <string>

#include "download/download_port.h"
#include "download/download_window.h"

class QWidget;

namespace orv::ui {

class 标签下载入口 final : public download::下载窗口入口 {
  public:
    // 显示 runs on the UI thread of 主人 with each progress line. 选项 are taken by the owner
    // on its thread; their settings handle reads the file afresh at every run.
    标签下载入口(QWidget* 主人, std::function<void(const std::string&)> 显示,
                 download::下载选项 选项);
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override;

  private:
    QWidget* 主人_;
    std::function<void(const std::string&)> 显示_;
    download::下载选项 选项_;
};

// The progress line for one snapshot: the count or the percentage, else the header.
std::string 下载进度行(const download::下载进度& 进度);

}  // namespace orv::ui
