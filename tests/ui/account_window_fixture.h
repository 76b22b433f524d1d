// A run folder with a player name in its settings and an account window opened on it (not
// modal, so the test can press its controls); message boxes are answered by script.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "accounts/account_list.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/temp_folder.h"
#include "ui/account_window.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {

// Builds a temporary run folder whose state and settings both name the player Steve, then works a
// real account window through its widgets, found by object name. 打开 has to come before the helpers
// that press, read or select, as they go through the window it creates. Rows are read from the
// list on screen, stored accounts from the file, so a test can compare the two.
class 账户窗口测试 : public testing::Test {
  protected:
    void SetUp() override {
        状态.置运行目录(目录.path());
        状态.玩家名字 = "Steve";
        写配置(状态.配置文件, 节_启动器, "玩家名字", "Steve");
        环境.已变化 = [this] { ++变化次数; };
    }

    // A second call replaces the window and destroys the earlier one, so references to that one
    // end there.
    账户窗口& 打开() {
        窗口 = std::make_unique<账户窗口>(环境);
        窗口->show();
        return *窗口;
    }
    template <class T>
    T* 找(const char* 名) const {
        T* w = 窗口->findChild<T*>(QString::fromUtf8(名));
        EXPECT_NE(w, nullptr) << 名;
        return w;
    }
    void 按(const char* 名) const { 找<QPushButton>(名)->click(); }
    QListWidget* 列表() const { return 找<QListWidget>("账户列表"); }
    std::vector<std::string> 行() const {
        std::vector<std::string> 文字;
        for (int i = 0; i < 列表()->count(); ++i)
            文字.push_back(列表()->item(i)->text().toStdString());
        return 文字;
    }
    // The first row containing the text wins, so "Alex" would also match an earlier "Alexa" row;
    // 选标识 compares the whole identifier instead.
    void 选行(std::string_view 含) const {
        for (int i = 0; i < 列表()->count(); ++i)
            if (列表()->item(i)->text().toStdString().find(含) != std::string::npos)
                return 列表()->setCurrentRow(i);
        ADD_FAILURE() << "no row with " << 含;
    }
    void 选标识(const std::string& 标识) const {
        for (int i = 0; i < 列表()->count(); ++i)
            if (列表()->item(i)->data(Qt::UserRole).toString().toStdString() == 标识)
                return 列表()->setCurrentRow(i);
        ADD_FAILURE() << "no row for " << 标识;
    }
    // The index counts accounts in the file, not rows: with Steve from the settings in row 0, a
    // stored Alex is still index 0. An index past the end throws.
    std::string 存储的标识(size_t i) const {
        return accounts::账户列表_读取(accounts::账户列表路径(目录.path())).文件.账户表.at(i).标识;
    }
    // A refused name leaves the window on page 1, and the caller must press 离线返回 before adding
    // again.
    void 添加离线(const char* 名称) const {
        找<QComboBox>("添加类别")->setCurrentIndex(0);
        按("添加");
        找<QLineEdit>("离线名称")->setText(QString::fromUtf8(名称));
        按("离线确定");
    }
    std::vector<std::string> 存储的名称() const {
        std::vector<std::string> 名;
        for (const accounts::账户& a :
             accounts::账户列表_读取(accounts::账户列表路径(目录.path())).文件.账户表)
            名.push_back(a.名称);
        return 名;
    }

    // Members are destroyed in reverse order, so the window goes first, while the environment,
    // state and folder it works with still exist.
    orv::test::TempFolder 目录;
    共享状态 状态;
    账户窗口环境 环境{状态};
    int 变化次数 = 0;
    std::unique_ptr<账户窗口> 窗口;
};

// Acts on the account window once it shows modally: the press that opens it returns only when
// it has closed, so the test's steps run from a timer meanwhile.
class 账户窗口出现时 {
  public:
    explicit 账户窗口出现时(std::function<void(账户窗口&)> 做) : 做_(std::move(做)) {
        定时器_.setInterval(20);
        QObject::connect(&定时器_, &QTimer::timeout, [this] {
            auto* 窗口 = dynamic_cast<账户窗口*>(QApplication::activeModalWidget());
            if (!窗口 || !窗口->isVisible()) return;
            // Stopped before the steps run, so that an event loop inside them cannot start them a
            // second time.
            定时器_.stop();
            见到_ = true;
            做_(*窗口);
            窗口->findChild<QPushButton*>(QStringLiteral("按钮_关闭"))->click();
        });
        定时器_.start();
    }
    bool 见到() const { return 见到_; }

  private:
    std::function<void(账户窗口&)> 做_;
    QTimer 定时器_;
    bool 见到_ = false;
};

// An empty list gives false; an empty piece matches whenever there is a row.
inline bool 含(const std::vector<std::string>& 表, std::string_view 片) {
    return std::any_of(表.begin(), 表.end(),
                       [&](const std::string& s) { return s.find(片) != std::string::npos; });
}

}  // namespace orv::ui::test
