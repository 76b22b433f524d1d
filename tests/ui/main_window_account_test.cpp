// The main window's account corner: the current account, a place of its own, and the account
// window it opens.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "accounts/account_list.h"
#include "demo_names.h"
#include "platform/url_reader.h"
#include "support/demo_world.h"
#include "ui/account_head.h"
#include "ui/account_window_fixture.h"
#include "ui/main_window_fixture.h"
#include "ui/support/screenshot.h"
#include "ui/support/skin_face.h"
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

// A Microsoft account's corner shows its skin's face; an address that gives none keeps the
// drawn head.
TEST_F(MainWindowAccount, TheCornerShowsTheSkinsFaceOfAMicrosoftAccount) {
    auto 镜像 = orv::test::start_demo_mirror();
    ASSERT_TRUE(镜像);
    const std::string 皮肤地址 = 镜像->base_url() + std::string(demo::kDemoSkinPath);
    const QColor 脸 = 皮肤脸中色(platform::url_read(皮肤地址));
    ASSERT_TRUE(脸.isValid());
    const struct {
        std::string 地址;
        bool 见脸;
    } cases[] = {{镜像->base_url() + "/textures/missing.png", false}, {皮肤地址, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.地址);
        accounts::账户 a;
        a.类别 = accounts::账户类别::微软;
        a.名称 = "Alex";
        a.UUID = "0123456789abcdef0123456789abcdef";
        a.皮肤地址 = c.地址;
        ASSERT_EQ(accounts::添加并选定账户(accounts::账户列表路径(run.path()), 配置(), a).错误, "");
        auto& w = 打开窗口();
        const QColor 画的 = 头像中色(离线头像(QStringLiteral("Alex"), 28), 28);
        ASSERT_NE(画的, 脸);
        if (c.见脸) {
            EXPECT_TRUE(等待直到([&] { return 头像中色(账户角(&w)->icon(), 28) == 脸; }, 10000));
            截图(&w, QStringLiteral("main_window_account_corner_skin"));
        } else {
            运行事件(1500);  // time for the fetch to fail
            EXPECT_EQ(头像中色(账户角(&w)->icon(), 28), 画的);
        }
        窗口->停止工作线程();
        窗口.reset();
    }
}

}  // namespace
}  // namespace orv::ui::test
