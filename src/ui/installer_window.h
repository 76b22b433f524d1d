// The installer window `整合包窗口`: four catalogues to choose from with radio buttons and the
// newer loaders (listed per game version) from a drop-down beside them, the catalogue rows in a
// list whose columns follow the catalogue, the install button, and the installed versions with
// the "更新" button that completes a version's assets. One worker at a time (the installer's
// controller) fetches, installs or updates; it reaches the window only through the Qt port,
// and closing the window stops it without waiting on the UI thread.
#pragma once
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "download/download_port.h"
#include "installer/catalogue.h"
#include "installer/install_actions.h"
#include "ui/skin/skinned_window.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

namespace orv::installer {
class 安装控制器;
}

namespace orv::ui {

class 整合包窗口界面;

// What the program plugs into the installer window.
struct 整合包窗口接线 {
    installer::安装环境 环境;
    // Opens the download window for the worker (it blocks the worker until the run is over).
    download::下载窗口入口& 下载窗口;
    // `加入资源版本` reaches the main window's version list through this: it shows these names
    // and chooses the first, as `资源` does. Empty: nothing.
    std::function<void(const std::vector<std::string>& 版本)> 刷新主窗口版本;
};

class 整合包窗口 : public 皮肤窗口 {
  public:
    // 主窗口 (may be null) lends its background picture and owns the window.
    整合包窗口(整合包窗口接线 接线, QWidget* 主窗口 = nullptr);
    ~整合包窗口() override;  // stops the worker and waits for it

    // `加入资源版本`: the installed versions from the disk into `资源` and the main window's list.
    void 加入资源版本();

    // Whether a worker (catalogue fetch, install, update) still runs.
    bool 工作中() const;
    // The close button was pressed: the window is going once its worker has ended.
    bool 关闭中() const { return 关闭中_; }

    // What the port does on the UI thread.
    void 置下载标题(const QString& 标题);
    void 置下载可用(bool 可用);
    void 置更新标题(const QString& 标题);
    void 置更新可用(bool 可用);
    void 置目录获取中(bool 获取中);
    void 显示目录(const installer::版本条目表& 表);
    // In place of the list: "获取列表失败: " + 原因 and the 重试 button that fetches again.
    void 显示目录失败(const QString& 原因);
    void 置已安装版本(const std::vector<std::string>& 版本);
    信息框结果 信息框(const 信息框参数& 参数);

  protected:
    void 关闭按钮按下() override;
    void closeEvent(QCloseEvent* 事件) override;

  private:
    void 建立控件(QWidget* 主窗口);
    void 连接事件();
    // A radio button or a loader of the drop-down: fetches that catalogue (of the chosen game
    // version for the loaders); refused while a worker runs, and then the choice stays.
    void 选择目录(installer::目录种类 种类);
    void 加载器选中(int 序号);
    void 游戏版本选中();
    void 标出目录(installer::目录种类 种类);
    void 记下游戏版本(const installer::版本条目表& 原版表);
    void 下载按下();
    void 更新按下();
    void 时钟周期();
    void 收尾();
    QRadioButton* 单选(installer::目录种类 种类) const;
    bool 空闲() const;

    整合包窗口接线 接线_;
    installer::版本条目表 条目表_;  // `版本条目表`: row k of `列表` is entry k
    bool 关闭中_ = false;

    QTreeWidget* 列表_ = nullptr;
    QPushButton* 下载EX_ = nullptr;
    QPushButton* 更新_ = nullptr;
    QComboBox* 资源_ = nullptr;
    QComboBox* 加载器_ = nullptr;
    QComboBox* 游戏版本_ = nullptr;
    QLabel* bmcl_ = nullptr;
    QLabel* xx_ = nullptr;
    QLabel* 列表失败_ = nullptr;
    QPushButton* 重试_ = nullptr;
    QTimer* 时钟2_ = nullptr;
    QTimer* 收尾时钟_ = nullptr;

    // The port before the controller that holds a reference to it (destroyed after it).
    std::unique_ptr<整合包窗口界面> 界面_;
    std::unique_ptr<installer::安装控制器> 控制器_;
};

// Opens the installer window over the main window, non-modal, and fills the installed-version
// lists; a window already open is brought to the front instead (one installer at a time, as
// they share the work folder). Returns the window; it deletes itself once closed.
整合包窗口* 打开整合包窗口(QWidget* 主窗口, 整合包窗口接线 接线);

}  // namespace orv::ui
