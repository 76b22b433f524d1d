// The download window on the screen: the run's texts, bar and speed from the model's snapshot
// once a period, the thread-count list, the bottom line that opens the mirror's page, and the
// close button with its questions. The model (download/download_window.h) does the work on its
// own threads; this window only reads it and passes the user's choices on.
#pragma once
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "download/download_port.h"
#include "download/download_window.h"
#include "ui/open_external.h"
#include "ui/skin/skinned_window.h"

class QComboBox;
class QLabel;
class QProgressBar;

namespace orv::ui {

// Opens an address in the user's browser without waiting for it; false when nothing started.
using 网址打开器 = std::function<bool(const std::string& 地址)>;

class 下载窗体 : public 皮肤窗口 {
  public:
    // 模型 has been created but not started; it outlives the window.
    下载窗体(download::下载窗口& 模型, const download::下载选项& 选项, QWidget* 主人,
             网址打开器 打开);

    // The first texts, the timers, the window shown in front. The window closes itself once
    // the model has closed (every task ended, or aborted).
    void 开始();
    void 停下();  // no more periods: the model may end now

  protected:
    void 关闭按钮按下() override;

  private:
    void 时钟();          // `时钟2`: the model's period and the texts
    void 刷新();          // the snapshot onto the controls
    void 查看结束();      // closes the window (and a question it asks) once the model has closed
    void 打开镜像说明();  // `标签EX1` released

    download::下载窗口& 模型_;
    std::string 说明地址_;
    网址打开器 打开_;
    QLabel* 标题_;
    QLabel* 进度文本_;
    QLabel* 速度_;
    QLabel* 大小_;
    QLabel* 文件行_;
    QProgressBar* 进度条_;
    QLabel* 说明_;
    QLabel* 线程标签_;
    QComboBox* 线程数_;
    QTimer 时钟2_;
    QTimer 结束检查_;
};

// An entry that can open the window over a window the caller names (the installer or the
// settings window opening it over themselves), so that it is centred on and stays above that
// window instead of raising the main window over it.
struct 可指定主人的下载入口 : download::下载窗口入口 {
    // 主人 null: the entry's own owner. UI-thread objects; any thread may call.
    virtual bool 打开下载窗口于(QWidget* 主人, download::下载请求& 请求, std::stop_token 停止) = 0;
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override {
        return 打开下载窗口于(nullptr, 请求, std::move(停止));
    }
};

// 入口 opened over 主人 when it can be, otherwise as it is.
bool 打开下载窗口于(download::下载窗口入口& 入口, QWidget* 主人, download::下载请求& 请求,
                    std::stop_token 停止);

// The download window as every opener reaches it (the launch thread, the asset download, the
// installer, the settings window). From a worker thread it shows the window on the UI thread
// and blocks until the run has ended; on the UI thread it runs the window's own modal loop.
// The run itself always proceeds off the UI thread. When files failed, a question after the
// window has gone names them and offers to fetch just those again (重试) or to go on (跳过).
class Qt下载窗口入口 : public 可指定主人的下载入口 {
  public:
    // 主人 owns the dialogs (may be null); it must live on the UI thread.
    Qt下载窗口入口(QWidget* 主人, download::下载选项 选项, 网址打开器 打开 = 外部打开);
    using 可指定主人的下载入口::打开下载窗口;
    bool 打开下载窗口于(QWidget* 主人, download::下载请求& 请求, std::stop_token 停止) override;

  private:
    QPointer<QWidget> 主人_;
    download::下载选项 选项_;
    网址打开器 打开_;
};

}  // namespace orv::ui
