// The main window's account corner: the current account, a place of its own, and the account
// window it opens.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "accounts/account_list.h"
#include "ui/account_window_fixture.h"
#include "ui/main_window_fixture.h"
#include "ui/support/screenshot.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {
namespace {

using MainWindowAccount = 主窗口夹具;

QPushButton* 账户角(QWidget* w) {
    return w->findChild<QPushButton*>(QStringLiteral("账户角"));
}

// The corner covers no other control: every control of the window keeps its place and shows.
TEST_F(MainWindowAccount, TheCornerLiesClearOfEveryOtherControl) {
    auto& w = 打开窗口();
    QPushButton* 角 = 账户角(&w);
    ASSERT_NE(角, nullptr);
    EXPECT_TRUE(w.rect().contains(角->geometry()));
    for (QWidget* 件 : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (件 == 角 || 件->objectName() == QLatin1String("bg") || 件->isWindow()) continue;
        EXPECT_FALSE(件->geometry().intersects(角->geometry())) << 件->objectName().toStdString();
    }
}

// The corner names the account a launch uses, and follows a choice made in the account window.
TEST_F(MainWindowAccount, TheCornerFollowsTheChoiceMadeInTheAccountWindow) {
    配置().置(文本键::玩家名字, "Steve");
    状态.玩家名字 = "Steve";
    accounts::账户 alex;
    alex.名称 = "Alex";
    const accounts::修改结果 r = accounts::添加账户(accounts::账户列表路径(run.path()), alex);
    ASSERT_EQ(r.错误, "");
    auto& w = 打开窗口();
    EXPECT_TRUE(账户角(&w)->text().startsWith(QStringLiteral("Steve")));
    EXPECT_FALSE(账户角(&w)->icon().isNull());
    截图(&w, QStringLiteral("main_window_account_corner"));

    账户窗口出现时 操作([&](账户窗口& 账户) {
        auto* 列表 = 账户.findChild<QListWidget*>(QStringLiteral("账户列表"));
        for (int i = 0; i < 列表->count(); ++i)
            if (列表->item(i)->data(Qt::UserRole).toString().toStdString() == r.标识)
                列表->setCurrentRow(i);
        账户.findChild<QPushButton*>(QStringLiteral("设为当前"))->click();
    });
    账户角(&w)->click();  // modal: returns once the account window has closed
    EXPECT_TRUE(操作.见到());
    EXPECT_TRUE(账户角(&w)->text().startsWith(QStringLiteral("Alex")))
        << 账户角(&w)->text().toStdString();
    EXPECT_EQ(状态.玩家名字, "Alex");
}

}  // namespace
}  // namespace orv::ui::test
