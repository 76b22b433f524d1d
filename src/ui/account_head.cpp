#include "ui/account_head.h"

#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

#include "accounts/account_skin.h"
#include "ui/ui_thread.h"

namespace orv::ui {

QPixmap 离线头像(const QString& 名称, int 边长) {
    const QByteArray h = QCryptographicHash::hash(名称.toUtf8(), QCryptographicHash::Sha256);
    auto 字节 = [&](int i) { return static_cast<unsigned char>(h[i]); };
    const QColor 前景 =
        QColor::fromHsv(字节(0) * 360 / 256, 150 + 字节(1) % 80, 170 + 字节(2) % 60);
    const QColor 背景 = 前景.darker(260);
    QImage 图(8, 8, QImage::Format_RGB32);
    // Bits 32.. choose the left half; the right half mirrors it, as faces are.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) {
            const int 位 = 32 + y * 4 + x;
            const bool 亮 = (字节(位 / 8) >> (位 % 8)) & 1;
            图.setPixelColor(x, y, 亮 ? 前景 : 背景);
            图.setPixelColor(7 - x, y, 亮 ? 前景 : 背景);
        }
    return QPixmap::fromImage(图.scaled(边长, 边长, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QPixmap 皮肤头像(const QByteArray& png, int 边长) {
    QImage 皮肤;
    if (!皮肤.loadFromData(png, "PNG") || 皮肤.width() < 64 || 皮肤.height() < 32) return {};
    // Skins come at any multiple of 64×32; the face scales with them.
    const int 倍 = 皮肤.width() / 64;
    QImage 脸 = 皮肤.copy(8 * 倍, 8 * 倍, 8 * 倍, 8 * 倍);
    return QPixmap::fromImage(脸.scaled(边长, 边长, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

std::jthread 取皮肤头像(QObject* 上下文, std::vector<accounts::账户> 账户表, int 边长,
                        std::function<void(const std::string& 标识, const QPixmap& 头)> 收到) {
    std::erase_if(账户表, [](const accounts::账户& a) {
        return a.类别 != accounts::账户类别::微软 && a.类别 != accounts::账户类别::外置;
    });
    if (账户表.empty()) return {};
    return std::jthread(
        [上下文, 账户表 = std::move(账户表), 边长, 收到 = std::move(收到)](std::stop_token 停止) {
            auth::HTTP限制 限制;
            限制.停止 = 停止;
            for (const accounts::账户& a : 账户表) {
                std::string png = accounts::账户_读取皮肤(a, 限制);
                if (停止.stop_requested()) return;
                if (png.empty()) continue;  // the drawn head stays
                // Pictures are made on the window's thread.
                在界面线程执行(上下文,
                               [标识 = a.标识, 字节 = QByteArray::fromStdString(png), 边长, 收到] {
                                   const QPixmap 头 = 皮肤头像(字节, 边长);
                                   if (!头.isNull()) 收到(标识, 头);
                               });
            }
        });
}

}  // namespace orv::ui
