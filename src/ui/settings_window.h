// The settings window `设置窗口`: every setting of the launcher in one modal form, saved in one
// go, with the account area, the version rename and delete, the modpack preparation and the
// background pack. It reads and changes the shared state on the UI thread only (it is modal);
// the account requests run on a worker and come back to the window's thread.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "auth/account_form.h"
#include "startup/java_runtime.h"
#include "startup/settings.h"
#include "support/message_box.h"
#include "ui/skin/skinned_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace orv {
struct 共享状态;
}
namespace orv::download {
struct 下载窗口入口;
}
namespace orv::auth {
class 账户请求控制器;
enum class 账户请求;
}  // namespace orv::auth

namespace orv::ui {

// What the window needs of the program around it. Only 状态 is required; every callback may
// be left empty (the main window does not exist yet when start-up opens the window).
struct 设置窗口环境 {
    explicit 设置窗口环境(共享状态& 状态_) : 状态(状态_) {}

    共享状态& 状态;
    // The main window's background list, appended to when a random background is chosen.
    std::vector<std::string>* 背景图片表 = nullptr;
    // The download window, for the background pack (folder mode); empty: no pack is offered.
    download::下载窗口入口* 下载窗口 = nullptr;
    // The version chosen in the main window, chosen in `游戏版本1` too; empty: the first.
    std::string 选中版本;
    // The main window's debug flag `调试标签`; empty while there is no main window.
    std::function<void(bool 显示)> 置调试标签;
    // The main window's version list: item 序号 (from 0) renamed, or removed.
    std::function<void(int 序号, const std::string& 新名)> 版本已改名;
    std::function<void(int 序号)> 版本已删除;
    // Opens an address or a folder in the desktop's browser; default: the desktop services.
    std::function<void(const std::string& 地址)> 打开网址;
    // Asks for the Java program; an empty text when nothing was chosen. Default: a file dialog.
    std::function<std::string(QWidget* 主人)> 选择JAVA;
    // Asks for a folder of Java installations; empty when none was chosen. Default: a folder
    // dialog.
    std::function<std::string(QWidget* 主人)> 选择JAVA目录;
    // Lists the installed Java given the player's Java folders; runs on a worker. Default:
    // JAVA_列出.
    std::function<std::vector<Java安装>(const std::vector<std::string>& 用户目录)> 列出JAVA;
};

// A message box of the window: title, icon, text and its buttons.
信息框参数 设置信息框(std::string 标题, 信息框图标 图标, std::string 文本,
                      std::vector<std::string> 按钮 = {"确认"});

// What the opener does once the window has closed.
enum 设置窗口结局 : int {
    设置窗口_继续 = 0,
    设置窗口_结束程序 = 1,  // closed without a player name: the first run cannot go on
};

// Opens the window modally over 主人 (may be null) and returns when it has closed.
int 打开设置窗口(QWidget* 主人, 设置窗口环境& 环境);

class 设置窗口 : public 皮肤窗口 {
  public:
    设置窗口(设置窗口环境& 环境, QWidget* 主人 = nullptr);
    ~设置窗口() override;

    // 设置窗口_结束程序 while the player name is still empty, however the window closed.
    int 结局() const;

  protected:
    void 关闭按钮按下() override { 关闭例程(); }

  private:
    // Controls (settings_window_layout.cpp).
    void 建立控件();
    // The look of a read-only box follows its state (the style reads the property).
    static void 置只读(QLineEdit* 框, bool 只读);
    void 连接事件();

    // Creation and closing (settings_window.cpp).
    void 创建();
    void 显示首次提示();
    void 关闭例程();

    // The save (settings_window_save.cpp).
    void 保存();
    bool 检查输入();
    void 询问JAVA版本();
    void 写入设置();
    void 应用目录选择();

    // Versions (settings_window_versions.cpp).
    void 版本选择变化();
    void 重命名();
    void 删除版本();

    // Modpack preparation (settings_window_modpack.cpp).
    void 制作整合包();

    // Background (settings_window_background.cpp).
    void 选择随机背景();
    void 背景包();

    // Small events (settings_window_events.cpp).
    void 内存方式切换();
    void 浏览();
    void 自动查找();
    void 调试模式切换();

    // The list of installed Java under the Java path box (settings_window_java.cpp).
    void 建立JAVA列表();
    void 查找JAVA();
    void 收到JAVA(std::vector<Java安装> 结果);
    void 填写JAVA列表();
    void 弹出JAVA列表();
    void 添加JAVA目录();
    int 提示(const 信息框参数& 参数);  // the button pressed, from 1
    int 提示(std::string 标题, 信息框图标 图标, std::string 文本,
             std::vector<std::string> 按钮 = {"确认"}) {
        return 提示(设置信息框(std::move(标题), 图标, std::move(文本), std::move(按钮)));
    }
    void 打开(const std::string& 地址);

    // Account area (settings_window_account.cpp).
    auth::账户表单 读账户表单() const;
    void 写账户表单(const auth::账户表单& 表单);
    void 应用账户结果(const auth::账户结果& 结果);
    void 发出账户请求(auth::账户请求 请求, std::function<void(const auth::账户结果&)> 之后 = {});
    void 置账户忙(bool 忙);
    void 统一登录切换();
    void 正版登录切换();
    void 清除账户(bool 显示结果);
    void 打开账户窗口();

    设置窗口环境& 环境_;
    orv::设置 配置_;
    auth::账户布局 布局_;
    std::unique_ptr<auth::账户请求控制器> 账户_;

    // The controls, named as in the design (their object names are exactly those names; a
    // pointer whose name a handler already uses carries a trailing '_' or '框').
    QGroupBox *设置框 = nullptr, *分组框EX2 = nullptr, *分组框EX1 = nullptr;
    QLabel *标签EX1 = nullptr, *标签EX2 = nullptr, *标签EX3 = nullptr, *标签EX4 = nullptr,
           *标签EX5 = nullptr, *标签EX6 = nullptr, *标签EX7 = nullptr, *标签EX8 = nullptr,
           *标签EX11 = nullptr, *标签EX13 = nullptr;
    QLineEdit *编_名字 = nullptr, *编_密码 = nullptr, *编_JAVA路径 = nullptr,
              *编_最大内存 = nullptr, *编_设置标题 = nullptr, *编_后置参数 = nullptr,
              *编_服务器ID = nullptr, *编_版本名 = nullptr;
    QCheckBox *选_正版登录 = nullptr, *内存方式 = nullptr, *随机背景 = nullptr, *自动进服 = nullptr,
              *选_统一登录 = nullptr, *调试模式 = nullptr;
    QPushButton *退出账户 = nullptr, *找回密码 = nullptr, *浏览_ = nullptr, *标题帮助 = nullptr,
                *参数帮助 = nullptr, *注册账号 = nullptr, *重命名_ = nullptr, *自动查找_ = nullptr,
                *按钮EX3 = nullptr, *按钮EX2 = nullptr, *按钮EX4 = nullptr,
                *btn_制作整合包 = nullptr, *保存_ = nullptr, *账户管理 = nullptr;
    QComboBox* 游戏版本1 = nullptr;
    QRadioButton *目录1 = nullptr, *目录2 = nullptr;
    QLabel* 首次提示 = nullptr;  // the first run's one line of what is needed

    // The Java list: the box's drop-down button and menu, and the last search's result (none
    // while the first search runs). A search asked for while one runs follows it.
    QAction* JAVA列表按钮 = nullptr;
    QMenu* JAVA列表 = nullptr;
    std::optional<std::vector<Java安装>> 已找到JAVA_;
    bool 再查找JAVA_ = false;
    std::jthread 查找线程_;  // last: joined before the rest of the window goes
};

}  // namespace orv::ui
