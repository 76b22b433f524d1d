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
#include "ui/account_window.h"
#include "ui/support/screenshot.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {
namespace {

using namespace orv::accounts;

class 账户窗口测试 : public testing::Test {
  protected:
    void SetUp() override {
        状态.置运行目录(目录.path());
        状态.玩家名字 = "Steve";
        写配置(状态.配置文件, 节_启动器, "玩家名字", "Steve");
        环境.已变化 = [this] { ++变化次数; };
    }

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
    std::string 存储的标识(size_t i) const {
        return 账户列表_读取(账户列表路径(目录.path())).文件.账户表.at(i).标识;
    }
    void 添加离线(const char* 名称) const {
        找<QComboBox>("添加类别")->setCurrentIndex(0);
        按("添加");
        找<QLineEdit>("离线名称")->setText(QString::fromUtf8(名称));
        按("离线确定");
    }
    std::vector<std::string> 存储的名称() const {
        std::vector<std::string> 名;
        for (const 账户& a : 账户列表_读取(账户列表路径(目录.path())).文件.账户表)
            名.push_back(a.名称);
        return 名;
    }

    orv::test::TempFolder 目录;
    共享状态 状态;
    账户窗口环境 环境{状态};
    int 变化次数 = 0;
    std::unique_ptr<账户窗口> 窗口;
};

bool 含(const std::vector<std::string>& 表, std::string_view 片) {
    return std::any_of(表.begin(), 表.end(),
                       [&](const std::string& s) { return s.find(片) != std::string::npos; });
}

TEST_F(账户窗口测试, 列出设置中的账户并标为当前) {
    打开();
    ASSERT_EQ(行().size(), 1u);
    EXPECT_NE(行()[0].find("Steve"), std::string::npos);
    EXPECT_NE(行()[0].find("离线"), std::string::npos);
    EXPECT_NE(行()[0].find("（当前）"), std::string::npos);
    EXPECT_FALSE(列表()->item(0)->icon().isNull());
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

}  // namespace
}  // namespace orv::ui::test
