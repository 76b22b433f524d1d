#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "accounts/account_list.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/temp_folder.h"
#include "ui/account_head.h"
#include "ui/account_window_fixture.h"
#include "ui/qr_picture.h"
#include "ui/support/label_fit.h"
#include "ui/support/screenshot.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {
namespace {

using namespace orv::accounts;

TEST_F(账户窗口测试, 列出设置中的账户并标为当前) {
    打开();
    ASSERT_EQ(行().size(), 1u);
    EXPECT_NE(行()[0].find("Steve"), std::string::npos);
    EXPECT_NE(行()[0].find("离线"), std::string::npos);
    EXPECT_NE(行()[0].find("（当前）"), std::string::npos);
    EXPECT_FALSE(列表()->item(0)->icon().isNull());
    EXPECT_EQ(放不下的文字(窗口.get()), std::vector<std::string>{});
}

// Adding, choosing and removing an offline account, as a player does it, with the file, the
// settings and the running program's state all following.
TEST_F(账户窗口测试, 离线账户添加选定删除) {
    脚本应答器 应答器(std::deque<脚本回答>{{.按钮 = 1}});  // "是" to the removal
    打开();
    添加离线("Alex");
    EXPECT_EQ(找<QStackedWidget>("账户页")->currentIndex(), 0);
    EXPECT_EQ(存储的名称(), std::vector<std::string>{"Alex"});
    ASSERT_TRUE(含(行(), "Alex"));
    EXPECT_FALSE(含({列表()->currentItem()->text().toStdString()}, "当前"));

    const std::string 标识 = 存储的标识(0);
    选标识(标识);
    按("设为当前");
    EXPECT_EQ(读配置(状态.配置文件, 节_启动器, "玩家名字"), "Alex");
    EXPECT_EQ(状态.玩家名字, "Alex");
    // The settings now hold the name: their entry is the one a launch uses.
    EXPECT_TRUE(含(行(), "Alex  [离线]  设置  （当前）"));
    EXPECT_FALSE(含(行(), "Steve"));
    截图(窗口.get(), QStringLiteral("account_window"));

    选标识(标识);
    按("删除");
    ASSERT_TRUE(等待直到([&] { return 应答器.次数() == 1; }));
    EXPECT_TRUE(存储的名称().empty());
    EXPECT_GE(变化次数, 3);
}

// What the player typed is refused with the list's own words, and nothing is stored.
TEST_F(账户窗口测试, 不合格的离线名称被拒绝) {
    struct 例 {
        const char* 名称;
        const char* 说明;
    };
    const 例 表[] = {{"ab", "长度"}, {"Al\tex", "控制字符"}, {"Bob", "已有名为 Bob"}};
    打开();
    添加离线("Bob");
    ASSERT_EQ(存储的名称(), std::vector<std::string>{"Bob"});
    for (const 例& e : 表) {
        脚本应答器 应答器;
        添加离线(e.名称);
        ASSERT_TRUE(等待直到([&] { return 应答器.次数() == 1; })) << e.名称;
        EXPECT_NE(应答器.见到的()[0].文本.find(e.说明), std::string::npos)
            << 应答器.见到的()[0].文本;
        EXPECT_EQ(找<QStackedWidget>("账户页")->currentIndex(), 1) << e.名称;
        EXPECT_EQ(存储的名称(), std::vector<std::string>{"Bob"});
        按("离线返回");
    }
}

TEST_F(账户窗口测试, 设置中的账户不能在此删除) {
    脚本应答器 应答器;
    打开();
    选行("Steve");
    按("删除");
    ASSERT_TRUE(等待直到([&] { return 应答器.次数() == 1; }));
    EXPECT_NE(应答器.见到的()[0].文本.find("来自设置"), std::string::npos);
    EXPECT_EQ(行().size(), 1u);
}

TEST(账户头像, 离线头像由名称决定) {
    const QImage a1 = 离线头像(QStringLiteral("Alex"), 32).toImage();
    EXPECT_EQ(a1.size(), QSize(32, 32));
    EXPECT_EQ(a1, 离线头像(QStringLiteral("Alex"), 32).toImage());
    EXPECT_NE(a1, 离线头像(QStringLiteral("Alexa"), 32).toImage());
    for (int y = 0; y < 32; ++y)  // mirrored as a face is
        for (int x = 0; x < 16; ++x) ASSERT_EQ(a1.pixel(x, y), a1.pixel(31 - x, y));
}

// The head is the face square at (8,8) of the skin, at any skin scale; the rest (hat, body)
// never shows.
TEST(账户头像, 皮肤头像取脸部) {
    for (int 倍 : {1, 2}) {
        QImage 皮肤(64 * 倍, 64 * 倍, QImage::Format_ARGB32);
        皮肤.fill(Qt::blue);
        for (int y = 8 * 倍; y < 16 * 倍; ++y)
            for (int x = 8 * 倍; x < 16 * 倍; ++x)
                皮肤.setPixelColor(x, y, x < 12 * 倍 ? Qt::red : Qt::green);
        QByteArray png;
        QBuffer 缓冲(&png);
        皮肤.save(&缓冲, "PNG");
        const QImage 头 = 皮肤头像(png, 32).toImage();
        ASSERT_EQ(头.size(), QSize(32, 32));
        EXPECT_EQ(头.pixelColor(0, 0), QColor(Qt::red)) << 倍;
        EXPECT_EQ(头.pixelColor(15, 31), QColor(Qt::red)) << 倍;
        EXPECT_EQ(头.pixelColor(16, 0), QColor(Qt::green)) << 倍;
        EXPECT_EQ(头.pixelColor(31, 31), QColor(Qt::green)) << 倍;
    }
    EXPECT_TRUE(皮肤头像(QByteArray("not a picture"), 32).isNull());
}

TEST_F(账户窗口测试, 未配置应用ID时说明原因) {
    状态.端点.msa_client_id.clear();
    脚本应答器 应答器;
    打开();
    找<QComboBox>("添加类别")->setCurrentIndex(1);
    按("添加");
    ASSERT_TRUE(等待直到([&] { return 应答器.次数() == 1; }));
    EXPECT_EQ(应答器.见到的()[0].文本, "此版本未配置微软登录（缺少应用 ID）");
    EXPECT_EQ(找<QStackedWidget>("账户页")->currentIndex(), 0);
}

// Whatever the scale, the code keeps its light border and its three finder patterns, each
// module a square of whole pixels.
TEST(二维码图片, 模块完整且有定位图形) {
    for (const char* 文本 : {"https://127.0.0.1:1/devicelogin?otc=ABCDEFGH", "x"}) {
        const QImage 图 = 二维码图片(文本, 170).toImage();
        ASSERT_FALSE(图.isNull());
        ASSERT_EQ(图.width(), 图.height());
        int 模块数 = 21;
        while (图.width() % 模块数 != 0 || 图.width() / 模块数 * 模块数 > 170) 模块数 += 4;
        const int 模 = 图.width() / 模块数;
        ASSERT_GE(模, 2) << 文本;
        auto 暗 = [&](int r, int c) {
            return 图.pixelColor(c * 模 + 模 / 2, r * 模 + 模 / 2) == Qt::black;
        };
        const int n = 模块数 - 2 * 二维码留白;
        for (auto [top, left] : {std::pair{0, 0}, {0, n - 7}, {n - 7, 0}})
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c) {
                    const bool 环 = r == 0 || r == 6 || c == 0 || c == 6;
                    const bool 心 = r >= 2 && r <= 4 && c >= 2 && c <= 4;
                    ASSERT_EQ(暗(二维码留白 + top + r, 二维码留白 + left + c), 环 || 心) << 文本;
                }
        for (int i = 0; i < 模块数; ++i) ASSERT_FALSE(暗(0, i) || 暗(i, 0)) << 文本;
    }
}

}  // namespace
}  // namespace orv::ui::test
