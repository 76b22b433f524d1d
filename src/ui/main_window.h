// The main window `启动窗口`: the installed versions beside the start button, the installer,
// settings and folder buttons, the launcher's version and update state along the bottom, the
// server box (filled by the server-status thread), and the tray while a game runs. It owns
// the launch controller and the update-check threads, and stops and joins them when it goes.
#pragma once
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "download/download_port.h"
#include "support/endpoints.h"
#include "support/message_box.h"
#include "ui/skin/skinned_window.h"

class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QSystemTrayIcon;

namespace orv {
struct 共享状态;
}
namespace orv::launch {
class 启动控制器;
struct 启动结果;
}  // namespace orv::launch

namespace orv::ui {

class 主窗口启动界面;

// What the program plugs into the main window. Empty functions leave their button disabled.
struct 主窗口接线 {
    // The download window the launch's file check opens; null: the window's own, owned by it.
    download::下载窗口入口* 下载窗口 = nullptr;
    // Modal over 主人; false when the program must end (closed without a player name).
    std::function<bool(QWidget* 主人)> 打开设置窗口;
    std::function<void(QWidget* 主人)> 打开安装窗口;  // the installer window, non-modal
    // Ends the program with the code; empty: QCoreApplication::exit.
    std::function<void(int 退出码)> 结束程序;
    // Hands a folder, file or address to the desktop; empty: xdg-open. False: not handed on.
    std::function<bool(const std::string&)> 外部打开;
};

class 启动窗口 : public 皮肤窗口 {
  public:
    启动窗口(共享状态& 状态, 主窗口接线 接线, QWidget* 父 = nullptr);
    ~启动窗口() override;

    // The debug-mode flag of the running program: 调试标签 shown.
    bool 调试模式() const;
    // The entry chosen in `游戏版本`; empty when none.
    std::string 选中版本() const;
    // Brings the window in front of all others without leaving it topmost.
    void 在最前();
    // The about box.
    void 感言();
    // The manual update check (`更新EX` pressed).
    void 手动检查更新();
    // Asks every worker (the launch, the update checks) to stop and waits for them.
    void 停止工作线程();
    // The background pictures found so far (file names in "启动器背景").
    const std::vector<std::string>& 背景图片表() const { return 背景图片表_; }

    // What the launch port does on the UI thread.
    void 置进度(const QString& 文本);
    void 显示进度(bool 显示);
    void 置启动按钮(const QString& 标题, bool 可用);
    void 进入托盘();
    void 离开托盘();
    void 显示主窗口();
    void 打开文件(const std::string& 路径);
    void 打开设置窗口();
    void 置调试标签(bool 显示);  // the settings window's save
    void 刷新版本列表();
    信息框结果 信息框(const 信息框参数& 参数);

  protected:
    void 关闭按钮按下() override;
    void closeEvent(QCloseEvent* 事件) override;
    bool eventFilter(QObject* 对象, QEvent* 事件) override;
    // A dropped external server link opens the account window's external page.
    void dragEnterEvent(QDragEnterEvent* 事件) override;
    void dropEvent(QDropEvent* 事件) override;

  private:
    void 回到托盘前位置();
    void 建立控件();
    void 连接事件();
    void 创建();  // the creation sequence
    void 随机背景();
    void 启动更新();
    void 更新(std::stop_token 停止, const std::string& 本地版本, const support::Endpoints& 端点,
              const std::string& 配置文件);
    void 启动按钮按下();
    void 启动结束(const launch::启动结果& 结果);
    void 打开版本目录();
    void 换肤按下();
    void 效果关闭并结束();
    void 结束(int 退出码);
    bool 交给桌面(const std::string& 目标);
    // The account corner (main_window_account.cpp): the current account's head and name,
    // opening the account window.
    void 建立账户角();
    void 刷新账户角();
    void 打开账户窗口(const std::string& 外置服务器 = {});

    共享状态& 状态_;
    主窗口接线 接线_;
    std::vector<std::string> 背景图片表_;
    std::atomic<bool> 手动检查更新_{false};
    bool 结束中_ = false;

    QComboBox* 游戏版本_ = nullptr;
    QPushButton* 启动按钮_ = nullptr;
    QLabel* 调试标签_ = nullptr;
    QLabel* 启动进度_ = nullptr;
    QLabel* 更新EX_ = nullptr;
    QLabel* 版本号_ = nullptr;
    QLabel* 感言_ = nullptr;
    QGroupBox* 服务器分组框_ = nullptr;
    QPushButton* 账户角_ = nullptr;
    QMenu* 托盘菜单_ = nullptr;
    QPointer<QSystemTrayIcon> 托盘_;
    // Where the window stood before it went to the tray: a window shown again after hide()
    // is otherwise placed anew by the window manager.
    std::optional<QPoint> 托盘前位置_;

    std::unique_ptr<download::下载窗口入口> 自带下载_;
    std::unique_ptr<主窗口启动界面> 界面_;
    std::unique_ptr<launch::启动控制器> 控制器_;
    std::vector<std::jthread> 更新线程_;
    std::jthread 账户角头像线程_;  // fetches the current account's skin face
};

}  // namespace orv::ui
