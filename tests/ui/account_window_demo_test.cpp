// The Microsoft log-in through the account window on the demo mirror, whose device code
// approves itself after a few polls.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <chrono>

#include "demo_names.h"
#include "platform/url_reader.h"
#include "support/demo_world.h"
#include "ui/account_head.h"
#include "ui/account_window_fixture.h"
#include "ui/qr_picture.h"
#include "ui/support/screenshot.h"
#include "ui/support/skin_face.h"

namespace orv::ui::test {
namespace {

using namespace orv::accounts;

class 账户窗口微软测试 : public 账户窗口测试 {
  protected:
    void 启动镜像(int 待定次数) {
        auto 选项 = demo::default_mirror_options();
        选项.microsoft.interval = 1;  // the poll's real wait, kept short
        选项.microsoft.pending_polls = 待定次数;
        镜像 = orv::test::start_demo_mirror(std::move(选项));
        ASSERT_TRUE(镜像);
        ASSERT_EQ(demo::write_endpoints(目录.path(), 镜像->base_url()), "");
        状态.置运行目录(目录.path());
        环境.打开网址 = [this](const std::string& 地址) {
            打开的.push_back(地址);
            return true;
        };
    }
    QLabel* 标(const char* 名) const { return 找<QLabel>(名); }
    void 开始登录() {
        打开();
        找<QComboBox>("添加类别")->setCurrentIndex(1);
        ASSERT_EQ(找<QComboBox>("添加类别")->currentText().toStdString(), "微软");
        按("添加");
        ASSERT_TRUE(等待直到([&] { return !标("微软代码")->text().isEmpty(); }, 15000));
    }

    std::unique_ptr<demo::DemoMirror> 镜像;
    std::vector<std::string> 打开的;
};

TEST_F(账户窗口微软测试, 设备代码登录后账户入列) {
    启动镜像(3);
    开始登录();
    EXPECT_EQ(找<QStackedWidget>("账户页")->currentIndex(), 2);
    const std::string 代码 = 标("微软代码")->text().toStdString();
    const std::string 地址 = 标("微软地址")->text().toStdString();
    EXPECT_TRUE(地址.starts_with(镜像->base_url())) << 地址;
    // The QR code carries the address with the code in it, so a phone needs no typing.
    EXPECT_EQ(标("微软二维码")->pixmap().toImage(),
              二维码图片(地址 + "?otc=" + 代码, 170).toImage());
    EXPECT_NE(标("微软倒计时")->text().toStdString().find("剩余"), std::string::npos);
    按("复制代码");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), 代码);
    按("打开网页");
    EXPECT_EQ(打开的, std::vector<std::string>{地址});
    截图(窗口.get(), QStringLiteral("account_window_microsoft"));

    ASSERT_TRUE(等待直到([&] { return 找<QStackedWidget>("账户页")->currentIndex() == 0; }, 30000))
        << 标("微软状态")->text().toStdString();
    const auto 表 = accounts::账户列表_读取(accounts::账户列表路径(目录.path())).文件.账户表;
    ASSERT_EQ(表.size(), 1u);
    const 账户& a = 表[0];
    EXPECT_EQ(a.类别, 账户类别::微软);
    EXPECT_FALSE(a.名称.empty());
    EXPECT_EQ(a.UUID.size(), 32u);
    EXPECT_FALSE(a.访问令牌.empty());
    EXPECT_FALSE(a.刷新令牌.empty());
    EXPECT_GT(a.令牌到期, std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count());
    EXPECT_TRUE(含(行(), a.名称 + "  [微软]"));
    for (const std::string& r : 行()) EXPECT_EQ(r.find(a.访问令牌), std::string::npos);
    EXPECT_GE(变化次数, 1);
    // The head is the face of the skin the profile wears, fetched from its address.
    EXPECT_EQ(a.皮肤地址, 镜像->base_url() + std::string(demo::kDemoSkinPath));
    const QColor 脸 = 皮肤脸中色(platform::url_read(a.皮肤地址));
    ASSERT_TRUE(脸.isValid());
    EXPECT_NE(头像中色(离线头像(QString::fromStdString(a.名称), 32), 32), 脸);
    auto 中色 = [&] {
        for (int i = 0; i < 列表()->count(); ++i)
            if (列表()->item(i)->data(Qt::UserRole).toString().toStdString() == a.标识)
                return 头像中色(列表()->item(i)->icon(), 32);
        return QColor();
    };
    EXPECT_TRUE(等待直到([&] { return 中色() == 脸; }, 10000));
}

// Addresses that give no skin keep the drawn head; a file on this machine is never read. The
// worker fetches in list order, so once the last (good) head shows, the others were tried.
TEST_F(账户窗口微软测试, 取不到皮肤时保留画的头像) {
    启动镜像(0);
    const std::string 皮肤 =
        platform::url_read(镜像->base_url() + std::string(demo::kDemoSkinPath));
    目录.write("skin.png", 皮肤);
    const std::string 根 = 镜像->base_url();
    const char* 名[] = {"Missing", "NotPng", "LocalFile", "NoScheme", "Good"};
    const std::string 地址[] = {根 + "/textures/missing.png", 根 + "/",
                                "file://" + (目录 / "skin.png"), (目录 / "skin.png"),
                                根 + std::string(demo::kDemoSkinPath)};
    for (size_t i = 0; i < std::size(名); ++i) {
        账户 a;
        a.类别 = 账户类别::微软;
        a.名称 = 名[i];
        a.UUID = std::string(31, '0') + std::to_string(i);
        a.皮肤地址 = 地址[i];
        ASSERT_EQ(添加账户(账户列表路径(目录.path()), a).错误, "");
    }
    打开();
    auto 中色 = [&](const char* 名称) {
        for (int i = 0; i < 列表()->count(); ++i)
            if (列表()->item(i)->text().startsWith(QString::fromUtf8(名称)))
                return 头像中色(列表()->item(i)->icon(), 32);
        ADD_FAILURE() << "no row for " << 名称;
        return QColor();
    };
    ASSERT_TRUE(等待直到([&] { return 中色("Good") == 皮肤脸中色(皮肤); }, 10000));
    for (const char* 名称 : {"Missing", "NotPng", "LocalFile", "NoScheme"})
        EXPECT_EQ(中色(名称), 头像中色(离线头像(QString::fromUtf8(名称), 32), 32)) << 名称;
}

// Cancelling stops the poll: nothing is stored even once the code would have been approved.
TEST_F(账户窗口微软测试, 取消登录后不入列) {
    启动镜像(2);
    开始登录();
    按("微软返回");
    EXPECT_EQ(找<QStackedWidget>("账户页")->currentIndex(), 0);
    运行事件(4000);  // past the approval
    EXPECT_TRUE(存储的名称().empty());
    EXPECT_EQ(变化次数, 0);
}

}  // namespace
}  // namespace orv::ui::test
