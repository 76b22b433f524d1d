// The windows joined into one program: one download window entry that every opener shares,
// the settings and installer windows the main window opens, and the server-status thread with
// the main window's server box. main() builds one of these before start-up and keeps it until
// the end routine has run.
#pragma once
#include <QPointer>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "download/download_window.h"
#include "server/server_status_job.h"
#include "ui/download_window.h"
#include "ui/server_box.h"
#include "ui/startup_gui.h"

namespace orv::ui {

// The download window for whoever asks, owned by the main window once there is one. Its
// options are copied on the UI thread (刷新选项) so workers never read the shared state.
class 共用下载窗口入口 : public 可指定主人的下载入口 {
  public:
    void 刷新选项(const 共享状态& 状态);  // UI thread
    void 置主人(QWidget* 主人);           // UI thread
    using 可指定主人的下载入口::打开下载窗口;
    bool 打开下载窗口于(QWidget* 主人, download::下载请求& 请求, std::stop_token 停止) override;

  private:
    std::mutex 锁_;
    std::optional<download::下载选项> 选项_;
    QPointer<QWidget> 主人_;
};

class 程序接线 {
  public:
    explicit 程序接线(共享状态& 状态);
    ~程序接线();  // the server-status thread ends before its box goes

    // What start-up needs, for the run folder the program chose.
    启动依赖 依赖(std::string 运行目录);
    // After start-up: the main window owns the download window and receives the server box.
    void 主窗口已建(启动窗口* 主窗口);
    // The end routine's share: the server-status thread stopped and joined.
    void 停止();

  private:
    bool 打开设置(QWidget* 主人);
    void 打开安装(QWidget* 主人);
    void 启动服务器状态线程();

    共享状态& 状态_;
    共用下载窗口入口 下载_;
    Qt服务器框 服务器框_;
    std::unique_ptr<server::服务器状态任务> 服务器任务_;
    QPointer<启动窗口> 主窗口_;
};

}  // namespace orv::ui
