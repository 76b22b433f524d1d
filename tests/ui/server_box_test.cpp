// The server box filled by the server-status thread: metadata from a loopback server, the
// ping against the in-process status server, a main window that appears late.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>

#include "server/status_test_server.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"
#include "ui/server_box.h"
#include "ui/skin/artwork.h"
#include "ui/skin/fonts.h"
#include "ui/support/screenshot.h"
#include "ui/support/ui_wait.h"

namespace orv::ui {
namespace {

using namespace std::chrono_literals;

// A stand-in for the main window with the server box and its four controls where the main
// window has them, the box hidden as it starts.
struct 测试主窗口 : QWidget {
    测试主窗口() {
        setFixedSize(720, 450);
        setFont(界面字体());
        auto* bg = new QLabel(this);
        bg->setGeometry(rect());
        bg->setPixmap(默认背景(size()));
        框 = new QGroupBox(QStringLiteral("服务器状态"), this);
        框->setObjectName(QStringLiteral("服务器分组框"));
        框->setGeometry(40, 278, 320, 143);
        框->setStyleSheet(QStringLiteral("QGroupBox, QLabel { color: #f2f5ef; }"));
        框->hide();
        const struct {
            const char* 名字;
            QRect 位置;
        } 控件[] = {{"服务器图标", {10, 38, 65, 65}},
                    {"人数", {89, 16, 150, 25}},
                    {"延迟", {179, 16, 119, 25}},
                    {"motd", {87, 42, 222, 86}}};
        for (const auto& c : 控件) {
            auto* l = new QLabel(框);
            l->setObjectName(QString::fromUtf8(c.名字));
            l->setGeometry(c.位置);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
    std::string 文字(const char* 名字) const {
        return 框->findChild<QLabel*>(QString::fromUtf8(名字))->text().toStdString();
    }
    QGroupBox* 框;
};

// A 64×64 picture as a server sends it: PNG, Base64 after the data-URL prefix.
std::string 图标网址() {
    QImage 图(64, 64, QImage::Format_ARGB32);
    图.fill(QColor(0x5d, 0x8c, 0x3e));
    QPainter 笔(&图);
    for (int y = 0; y < 64; y += 8)
        for (int x = (y / 8) % 2 * 8; x < 64; x += 16)
            笔.fillRect(x, y, 8, 8, QColor(0x86, 0x5c, 0x3a));
    笔.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    图.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

TEST(ServerBox, TheThreadFillsTheBoxOfAMainWindowThatAppearsLate) {
    const std::string 状态 =
        R"({"version":{"name":"1.20.4","protocol":765},"players":{"max":20,"online":3},)"
        R"("description":{"text":"§6欢迎来到演示服","extra":[{"text":" 生存 · 建筑"}]},)"
        R"("favicon":")" +
        图标网址() + R"("})";
    orv::test::StatusTestServer 状态服务器({{orv::test::status_reply_packet(状态)}});
    ASSERT_TRUE(状态服务器.ok());
    orv::test::LoopbackMirror 元数据;
    元数据.put("/api/demo/", R"({"meta":{"serverName":"演示服务器","serverIP":"127.0.0.1:)" +
                                 std::to_string(状态服务器.port()) + R"("}})");
    orv::test::TempFolder 目录;
    server::服务器状态参数 参数;
    参数.统一登录地址 = 元数据.base() + "/api/demo/";
    参数.配置 = 设置(目录 / "vrnconfig.ini");

    Qt服务器框 框;
    server::服务器状态任务 任务(参数, 框);
    // The ping is done and the thread waits for the window (the settings window may be open).
    ASSERT_TRUE(test::等待直到([&] { return 状态服务器.received().size() > 0; }));
    test::运行事件(300);
    EXPECT_FALSE(任务.已结束());

    测试主窗口 窗口;
    窗口.show();
    EXPECT_FALSE(窗口.框->isVisible());
    框.置主窗口(&窗口);
    ASSERT_TRUE(test::等待直到([&] { return 窗口.框->isVisible(); }));
    EXPECT_TRUE(test::等待直到([&] { return 任务.已结束(); }));
    EXPECT_EQ(窗口.框->title().toStdString(), "演示服务器");
    EXPECT_EQ(窗口.文字("人数"), "在线: 3/20");
    EXPECT_TRUE(窗口.文字("延迟").starts_with("延迟: ")) << 窗口.文字("延迟");
    EXPECT_EQ(窗口.文字("motd"), "欢迎来到演示服 生存 · 建筑");
    const auto* 图标 = 窗口.框->findChild<QLabel*>(QStringLiteral("服务器图标"));
    ASSERT_FALSE(图标->pixmap().isNull());
    EXPECT_EQ(图标->pixmap().size(), QSize(65, 65));
    test::截图(&窗口, "server_box");
}

// The box is filled once: a later result changes nothing; markup in a server's texts is shown
// as text; a window without the box is no place to show it.
TEST(ServerBox, FilledOnceWithTheServersTextsAsText) {
    测试主窗口 窗口;
    QWidget 无框窗口;
    Qt服务器框 框(&无框窗口);
    EXPECT_FALSE(框.已存在());
    框.置主窗口(&窗口);
    EXPECT_TRUE(框.已存在());
    server::服务器状态信息 信息{.版本名 = "1.20.4",
                                .协议版本 = "765",
                                .最大人数 = "20",
                                .在线人数 = "3",
                                .图标 = "not a picture",
                                .描述 = "<b>粗体</b><img src=\"/etc/passwd\">",
                                .模组列表 = {},
                                .延迟毫秒 = "47"};
    框.显示("演示服", 信息);
    信息.在线人数 = "4";
    框.显示("别的", 信息);
    test::运行事件(100);
    EXPECT_TRUE(窗口.框->isVisibleTo(&窗口));
    EXPECT_EQ(窗口.框->title().toStdString(), "演示服");
    EXPECT_EQ(窗口.文字("人数"), "在线: 3/20");
    EXPECT_EQ(窗口.文字("延迟"), "延迟: 47");
    const auto* motd = 窗口.框->findChild<QLabel*>(QStringLiteral("motd"));
    EXPECT_EQ(motd->textFormat(), Qt::PlainText);
    EXPECT_TRUE(窗口.框->findChild<QLabel*>(QStringLiteral("服务器图标"))->pixmap().isNull());
}

}  // namespace
}  // namespace orv::ui
