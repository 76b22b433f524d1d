// The installer window on a temporary run folder: downloads run through the real engine behind
// a download entry without a window, message boxes are answered by a scripted responder, the
// main window's version list is recorded, and the window is closed and gone when a test ends.
#pragma once
#include <gtest/gtest.h>

#include <QPointer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "download/download_port.h"
#include "download/download_window.h"
#include "installer/install_actions.h"
#include "support/temp_folder.h"
#include "ui/installer_window.h"
#include "ui/support/scripted_responder.h"

class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace orv::ui::test {

// Runs each download at once on the calling worker (what the window's download entry does,
// without the window).
class 无窗下载入口 : public download::下载窗口入口 {
  public:
    explicit 无窗下载入口(const download::下载选项& 选项) : 选项_(选项) {}

    // Called on the worker before a download; a value ends the call with it instead of the
    // download (a hook may block to hold an install where it is).
    std::function<std::optional<bool>(download::下载请求&, std::stop_token)> 拦截;

    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override;
    int 次数() const { return 次数_; }

  private:
    const download::下载选项& 选项_;
    std::atomic<int> 次数_{0};
};

class InstallerWindowTest : public ::testing::Test {
  protected:
    InstallerWindowTest();
    ~InstallerWindowTest() override;

    // Points the installer and its downloads at a mirror (base without a trailing "/").
    void use_mirror(const std::string& base);
    整合包窗口* open(QWidget* main_window = nullptr);

    template <class T>
    T* find(const char* name) const {
        return window ? window->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    }
    QTreeWidget* list() const;
    QPushButton* button(const char* name) const;
    QRadioButton* radio(const char* name) const;

    // Waits until no worker runs and the window shows it (the list filled, the caption idle).
    bool wait_idle() const;
    // Presses a radio button and waits for its catalogue.
    bool choose_catalogue(const char* radio_name);
    // Picks a loader of the drop-down (its text) as a click would, and waits for its catalogue.
    bool choose_loader(const char* text);
    void choose_row(int k);  // from 1
    QStringList headers() const;
    std::vector<int> widths() const;
    std::vector<QStringList> rows() const;
    QStringList installed() const;  // the items of `资源`
    // Installs row k and waits until the window is idle again.
    bool install_row(int k);
    // Presses the close button and waits until the window is destroyed.
    bool close_and_wait_gone();
    bool wait_gone();  // after the close button: until the window is destroyed

    std::string game(std::string_view relative) const {
        return run / (".minecraft/" + std::string(relative));
    }

    orv::test::TempFolder run;
    installer::安装环境 env;
    download::下载选项 options;
    无窗下载入口 entry{options};
    脚本应答器 responder;
    std::vector<std::vector<std::string>> main_lists;  // every list handed to the main window
    QPointer<整合包窗口> window;
};

}  // namespace orv::ui::test
