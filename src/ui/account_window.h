// The account window `账户窗口`: every account of the list (the settings' entry first) with its
// kind, name and head, and adding (offline, Microsoft, external), removing, selecting and
// re-reading. Changes go straight to the account list; the shared state follows a selected
// offline account as the settings window's save would.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "accounts/account.h"

#include <QPixmap>
#include <QTimer>

#include "ui/skin/skinned_window.h"

class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace orv {
struct 共享状态;
}

namespace orv::ui {

struct 账户窗口环境 {
    explicit 账户窗口环境(共享状态& 状态_) : 状态(状态_) {}
    共享状态& 状态;
    // After an account was added, removed or selected (the main window's corner follows).
    std::function<void()> 已变化;
    // Hands an address to the desktop's browser; empty: xdg-open.
    std::function<bool(const std::string& 地址)> 打开网址;
};

class 账户窗口 : public 皮肤窗口 {
  public:
    explicit 账户窗口(账户窗口环境 环境, QWidget* 主人 = nullptr);
    ~账户窗口() override;

    // Reads the list again and shows it.
    void 刷新();
    // The external add page, with the server address filled in (a dropped link).
    void 打开外置页(const std::string& 服务器地址);

    // An "authlib-injector:yggdrasil-server:" link dropped here opens the external page.
    static bool 接受拖放(QDragEnterEvent* 事件);
    static std::optional<std::string> 拖放地址(const QDropEvent* 事件);

  protected:
    void 关闭按钮按下() override;
    void dragEnterEvent(QDragEnterEvent* 事件) override;
    void dropEvent(QDropEvent* 事件) override;

  private:
    void 建立控件();
    void 建立列表页();
    void 建立离线页();
    void 连接事件();
    std::string 选中标识() const;
    void 添加按下();
    void 添加离线();
    void 删除按下();
    void 设为当前按下();
    int 提示(const std::string& 文本, bool 询问 = false);
    void 选中(const std::string& 标识);

    // The Microsoft log-in page (account_window_microsoft.cpp).
    void 建立微软页();
    void 开始微软登录();
    void 停止微软登录();
    void 倒数();

    // Heads from the skins of external accounts, fetched on a worker (account_window_external.cpp).
    void 取账户头像(const std::vector<accounts::账户>& 账户表);
    void 收到头像(const std::string& 标识, const QPixmap& 头);

    // The external add page (account_window_external.cpp).
    void 建立外置页();
    void 开始外置登录();
    void 外置完成(const std::string& 错误, std::optional<accounts::账户> 账户);

    账户窗口环境 环境_;
    QStackedWidget* 页_ = nullptr;
    QListWidget* 列表_ = nullptr;
    QComboBox* 类别_ = nullptr;
    QLineEdit* 离线名称_ = nullptr;
    QLabel* 状态行_ = nullptr;
    QLabel *微软二维码_ = nullptr, *微软地址_ = nullptr, *微软代码_ = nullptr,
           *微软倒计时_ = nullptr, *微软状态_ = nullptr;
    std::string 微软网址_;
    QTimer 倒计时_;
    int 剩余秒_ = 0;
    QLineEdit *外置地址_ = nullptr, *外置用户_ = nullptr, *外置密码_ = nullptr;
    QLabel* 外置状态_ = nullptr;
    std::map<std::string, QPixmap> 头像_;  // by account id: the skin's faces fetched so far
    std::set<std::string> 已取头像_;       // the ids asked for already, fetched or not
    std::jthread 外置线程_;
    std::vector<std::jthread> 头像线程_;
    std::jthread 微软线程_;  // last: stopped and joined before the rest of the window goes
};

// Opens the window modally over 主人 and returns when it has closed.
// With 外置服务器, the window opens on the external add page for that server.
void 打开账户窗口(QWidget* 主人, 账户窗口环境 环境, const std::string& 外置服务器 = {});

}  // namespace orv::ui
