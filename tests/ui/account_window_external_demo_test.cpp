// External accounts through the account window on the demo skin site: the log-in with a profile
// chosen among two, and the dropped server links that open the page.
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTimer>

#include "demo_names.h"
#include "platform/files.h"
#include "support/demo_world.h"
#include "ui/account_head.h"
#include "ui/account_window_fixture.h"
#include "ui/main_window.h"
#include "ui/support/screenshot.h"

namespace orv::ui::test {
namespace {

using namespace orv::accounts;

// Drives external log-ins through the real account window against a demo mirror started afresh for
// each test, and sends server links to windows as drag events. The fixture's shared state and
// temporary folder feed the window, and the tests then compare its pages and rows with the account
// file it wrote. Log-in results arrive later through the event loop, so the tests wait for a page
// or a message box instead of checking right after the click.
class 账户窗口外置测试 : public 账户窗口测试 {
  protected:
    void SetUp() override {
        账户窗口测试::SetUp();
        镜像 = orv::test::start_demo_mirror();
        // A fatal failure in SetUp keeps gtest from running the test body, which uses 镜像 without
        // checking it.
        ASSERT_TRUE(镜像);
    }
    QLineEdit* 框(const char* 名) const { return 找<QLineEdit>(名); }
    int 页() const { return 找<QStackedWidget>("账户页")->currentIndex(); }

    std::unique_ptr<demo::DemoMirror> 镜像;
};

TEST_F(账户窗口外置测试, 从首页登录并选择第二个角色) {
    // Buttons are numbered from 1, so 2 picks the second name in the list checked below, where 取消
    // would be 3.
    脚本应答器 应答器(std::deque<脚本回答>{{.按钮 = 2}});  // the second profile
    打开();
    // The kind list and the pages are numbered differently: kind 2 leads to page 3, and page 0 is
    // the account list.
    找<QComboBox>("添加类别")->setCurrentIndex(2);
    按("添加");
    ASSERT_EQ(页(), 3);
    框("外置地址")->setText(QString::fromStdString(镜像->base_url() + "/skin/"));
    框("外置用户")->setText(QString::fromUtf8(demo::kDefaultUser.data()));
    框("外置密码")->setText(QString::fromUtf8(demo::kDefaultPassword.data()));
    截图(窗口.get(), QStringLiteral("account_window_external"));
    按("外置登录");
    // Checked before any waiting, so the field must already be empty when the click returns.
    EXPECT_TRUE(框("外置密码")->text().isEmpty());
    ASSERT_TRUE(等待直到([&] { return 页() == 0; }, 20000))
        << 找<QLabel>("外置状态")->text().toStdString();
    ASSERT_EQ(应答器.次数(), 1u);
    EXPECT_EQ(应答器.见到的()[0].按钮,
              (std::vector<std::string>{std::string(demo::kDefaultProfileName),
                                        std::string(demo::kSecondProfileName), "取消"}));
    const auto 表 = accounts::账户列表_读取(accounts::账户列表路径(目录.path())).文件.账户表;
    ASSERT_EQ(表.size(), 1u);
    EXPECT_EQ(表[0].类别, 账户类别::外置);
    EXPECT_EQ(表[0].名称, demo::kSecondProfileName);
    EXPECT_EQ(表[0].UUID, demo::kSecondProfileId);
    EXPECT_FALSE(表[0].访问令牌.empty());
    EXPECT_TRUE(表[0].API根.starts_with(镜像->base_url()));
    EXPECT_TRUE(含(行(), std::string(demo::kSecondProfileName) + "  [外置登录]"));
    // The head comes from the profile's skin on the site's skin domain, not drawn from the name.
    const QImage 画的 = 离线头像(QString::fromUtf8(demo::kSecondProfileName.data()), 32).toImage();
    // QImage counts pictures of different formats as unequal, so without the conversion the wait
    // below could end on the format alone.
    auto 头像 = [&] {
        return 列表()
            ->item(列表()->count() - 1)
            ->icon()
            .pixmap(32, 32)
            .toImage()
            .convertToFormat(画的.format());
    };
    EXPECT_TRUE(等待直到([&] { return 头像() != 画的; }, 10000));
    截图(窗口.get(), QStringLiteral("account_window_external_head"));
    // The password went to the server and nowhere else.
    const std::optional<std::string> 文本 =
        platform::read_file(accounts::账户列表路径(目录.path()));
    ASSERT_TRUE(文本);
    EXPECT_EQ(文本->find(demo::kDefaultPassword), std::string::npos);
}

TEST_F(账户窗口外置测试, 错误的密码说明原因且不入列) {
    脚本应答器 应答器;
    打开();
    找<QComboBox>("添加类别")->setCurrentIndex(2);
    按("添加");
    框("外置地址")->setText(QString::fromStdString(镜像->base_url() + "/skin/"));
    框("外置用户")->setText(QString::fromUtf8(demo::kDefaultUser.data()));
    框("外置密码")->setText(QStringLiteral("not-it"));
    按("外置登录");
    ASSERT_TRUE(等待直到([&] { return 应答器.次数() == 1; }, 20000));
    EXPECT_NE(应答器.见到的()[0].文本.find("密码错误"), std::string::npos)
        << 应答器.见到的()[0].文本;
    EXPECT_EQ(页(), 3);
    EXPECT_TRUE(存储的名称().empty());
}

// Follows the order of a real drag: the drop is sent only if the window accepted the enter event,
// so refused text ends here.
void 放下(QWidget* 目标, const QString& 文本) {
    QMimeData 数据;
    数据.setText(文本);
    QDragEnterEvent 进入(QPoint(50, 50), Qt::CopyAction, &数据, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(目标, &进入);
    if (!进入.isAccepted()) return;
    QDropEvent 放(QPointF(50, 50), Qt::CopyAction, &数据, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(目标, &放);
}

// Only a server link opens the page; other text dropped on the window changes nothing.
TEST_F(账户窗口外置测试, 拖放服务器链接打开外置页) {
    struct 例 {
        const char* 文本;
        const char* 地址;  // null: the list stays
    };
    const 例 表[] = {
        {"authlib-injector:yggdrasil-server:http%3A%2F%2F127.0.0.1%3A8080%2Fapi%2F",
         "http://127.0.0.1:8080/api/"},
        {"http://127.0.0.1:8080/api/", nullptr},
        {"authlib-injector:yggdrasil-server:javascript%3Aalert(1)", nullptr},
    };
    打开();
    for (const 例& e : 表) {
        // Puts the window back on page 0; otherwise the 3 left by the first link would make the
        // second case fail.
        按("外置返回");
        放下(窗口.get(), QString::fromUtf8(e.文本));
        EXPECT_EQ(页(), e.地址 ? 3 : 0) << e.文本;
        if (e.地址) {
            EXPECT_EQ(框("外置地址")->text().toStdString(), e.地址);
        }
    }
}

TEST_F(账户窗口外置测试, 拖放到主窗口时打开账户窗口的外置页) {
    状态.端点.update_host = "http://127.0.0.1:1";
    启动窗口 主(状态, {});
    主.show();
    std::string 见到的地址;
    // Set up before the drop, since its timer has to be running when the account window shows
    // modally.
    账户窗口出现时 查看([&](账户窗口& 账户) {
        见到的地址 = 账户.findChild<QLineEdit*>(QStringLiteral("外置地址"))->text().toStdString();
        // A wrong page is added to the recorded address, so the final comparison fails and its
        // message tells why.
        if (账户.findChild<QStackedWidget*>(QStringLiteral("账户页"))->currentIndex() != 3)
            见到的地址 += " (not on the external page)";
    });
    放下(&主, QStringLiteral("authlib-injector:yggdrasil-server:http%3A%2F%2F127.0.0.1%3A9%2F"));
    EXPECT_TRUE(等待直到([&] { return !见到的地址.empty(); }, 5000));
    EXPECT_EQ(见到的地址, "http://127.0.0.1:9/");
    主.停止工作线程();
}

}  // namespace
}  // namespace orv::ui::test
