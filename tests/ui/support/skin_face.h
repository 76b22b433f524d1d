// What a head shows at its middle: read from the skin picture itself, so a head cut from the
// wrong square, or the drawn head kept, does not match.
#pragma once
#include <QColor>
#include <QIcon>
#include <QImage>
#include <string>

namespace orv::ui::test {

// The skin's face pixel (4,4), i.e. (12,12) of the skin.
inline QColor 皮肤脸中色(const std::string& png) {
    QImage 皮肤;
    if (!皮肤.loadFromData(QByteArray::fromStdString(png), "PNG")) return {};
    const int 倍 = 皮肤.width() / 64;
    return 皮肤.pixelColor(12 * 倍, 12 * 倍);
}

// The head's pixel that the face's (4,4) scales to.
inline QColor 头像中色(const QIcon& 图标, int 边长) {
    const QImage 图 = 图标.pixmap(边长, 边长).toImage();
    return 图.isNull() ? QColor() : 图.pixelColor(边长 * 9 / 16, 边长 * 9 / 16);
}

}  // namespace orv::ui::test
