#include "ui/account_head.h"

#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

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

}  // namespace orv::ui
