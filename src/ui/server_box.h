// The main window's server box as the server-status thread fills it: the server's name as the
// box's title, its icon, players, latency and message of the day, then the box shown, once.
#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <string>

#include "server/server_status_job.h"

namespace orv::ui {

// Fills `服务器分组框` of 主窗口 and its `服务器图标`, `人数`, `延迟` and `motd`, and shows it.
// UI thread. False (nothing changed) when the window has no such box.
bool 填充服务器框(QWidget* 主窗口, const std::string& 名称, const server::服务器状态信息& 信息);

// The thread's port: it may be created before the main window (start-up runs the thread while
// the settings window may still be open); the box counts as there once the window is given.
class Qt服务器框 : public server::服务器框 {
  public:
    explicit Qt服务器框(QWidget* 主窗口 = nullptr);  // UI thread
    void 置主窗口(QWidget* 主窗口);                  // UI thread

    bool 已存在() override;
    // Queued to the UI thread; only the first result reaches the box.
    void 显示(const std::string& 名称, const server::服务器状态信息& 信息) override;

  private:
    QObject 上下文_;  // on the UI thread; queued fills die with this object
    QPointer<QWidget> 主窗口_;
    std::atomic<bool> 有框_{false};
    bool 已显示_ = false;  // UI thread only
};

}  // namespace orv::ui
