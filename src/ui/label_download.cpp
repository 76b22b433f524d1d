/*
 * Runs a download on the calling thread and reports it as single lines of text through a callback
 * on the owner's UI thread. Each run builds a short-lived port for the engine, which queues
 * progress lines and holds the engine's thread while a question is open.
 */
#include "ui/label_download.h"

#include <QWidget>

#include "ui/message_box.h"
#include "ui/ui_thread.h"

namespace orv::ui {

namespace {

class 标签下载界面 final : public download::下载界面 {
  public:
    标签下载界面(QWidget* 主人, const std::function<void(const std::string&)>& 显示,
                 std::stop_token 停止)
        : 主人_(主人), 显示_(显示), 停止_(std::move(停止)) {}

    信息框结果 信息框(const 信息框参数& 参数) override {
        QWidget* 主人 = 主人_;
        信息框结果 落空{static_cast<int>(参数.按钮.size()), false};
        return 在界面线程等待<信息框结果>(
            主人, [主人, 参数] { return 显示信息框(主人->isVisible() ? 主人 : nullptr, 参数); },
            停止_, 落空);
    }
    void 显示(const download::下载进度& 进度) override {
        if (进度.已关闭) return;
        // The callback is copied into the closure because the port lives on the stack of 打开下载窗口
        // and may be gone before the queued line runs.
        在界面线程执行(主人_, [显示 = 显示_, 行 = 下载进度行(进度)] { 显示(行); });
    }

  private:
    QWidget* 主人_;
    const std::function<void(const std::string&)>& 显示_;
    std::stop_token 停止_;
};

}  // namespace

标签下载入口::标签下载入口(QWidget* 主人, std::function<void(const std::string&)> 显示,
                           download::下载选项 选项)
    : 主人_(主人), 显示_(std::move(显示)), 选项_(std::move(选项)) {}

bool 标签下载入口::打开下载窗口(download::下载请求& 请求, std::stop_token 停止) {
    标签下载界面 界面(主人_, 显示_, 停止);
    return download::运行下载(请求, 界面, 选项_, std::move(停止));
}

std::string 下载进度行(const download::下载进度& 进度) {
    // The label is narrow: the running count says more than the header.
    return 进度.进度文本.empty() ? 进度.标题 : 进度.进度文本;
}

}  // namespace orv::ui
