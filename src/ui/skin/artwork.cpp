/*
 * Paints the application icon and the default window background with QPainter. The icon is drawn
 * anew for each size in the QIcon rather than scaled from one bitmap, and the background lays rows
 * of stepped hills over a sky gradient.
 */
#include "ui/skin/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace orv::ui {

QPixmap 图标图片(int 边长) {
    QPixmap 图(边长, 边长);
    图.fill(Qt::transparent);
    QPainter 笔(&图);
    笔.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in a 256-unit square: at 边长 64 the factor is 0.25, so the 16-unit
    // margin becomes 4 pixels.
    笔.scale(边长 / 256.0, 边长 / 256.0);
    QLinearGradient 渐变(0, 16, 0, 240);
    渐变.setColorAt(0, QColor(0x2f, 0x8f, 0x5b));
    渐变.setColorAt(1, QColor(0x1d, 0x5c, 0x3a));
    QPainterPath 方块;
    方块.addRoundedRect(16, 16, 224, 224, 48, 48);
    笔.fillPath(方块, 渐变);
    笔.setPen(QPen(QColor(0xf2, 0xf5, 0xef), 20.48));
    笔.setBrush(Qt::NoBrush);
    // Midway between the ring's edges, 66.56; the 20.48-wide pen reaches 10.24 to either side and
    // so covers 56.32 to 76.8.
    const double 半径 = (56.32 + 76.8) / 2;
    笔.drawEllipse(QPointF(128, 128), 半径, 半径);
    笔.setPen(Qt::NoPen);
    笔.setBrush(QColor(0xf2, 0xc1, 0x4e));
    笔.drawPolygon(QPolygonF{{112.64, 97.28}, {158.72, 128}, {112.64, 158.72}});
    return 图;
}

QIcon 应用图标() {
    QIcon 图标;
    for (int 边长 : {16, 24, 32, 48, 64, 128, 256}) 图标.addPixmap(图标图片(边长));
    return 图标;
}

// A dusk sky over blocky hills: calm enough to read labels on, recognisably a game launcher.
QPixmap 默认背景(QSize 大小) {
    QPixmap 图(大小);
    QPainter 笔(&图);
    const double w = 大小.width(), h = 大小.height();
    QLinearGradient 天空(0, 0, 0, h);
    天空.setColorAt(0, QColor(0x1b, 0x2a, 0x49));
    天空.setColorAt(0.55, QColor(0x3d, 0x6b, 0x8c));
    天空.setColorAt(1, QColor(0xe0, 0xa8, 0x6a));
    笔.fillRect(图.rect(), 天空);
    // Two rows of square-stepped hills, the far one lighter.
    const struct {
        double 基线, 振幅, 步长;
        QColor 颜色;
    } 山[] = {{0.62, 0.10, 24, QColor(0x2c, 0x4a, 0x3c)},
              {0.78, 0.08, 16, QColor(0x1e, 0x36, 0x2a)}};
    // The order matters: the second, nearer row must paint over the first.
    for (const auto& 层 : 山) {
        for (double x = 0; x < w; x += 层.步长) {
            const double 相位 = x / w * 6.283;
            const double 顶 =
                h * (层.基线 - 层.振幅 * (0.5 + 0.5 * std::sin(相位 * 1.7) * std::cos(相位 * 0.6)));
            // Rounding to whole steps makes the terraces: with step 24, a top of 250 becomes 240.
            const double 对齐 = std::floor(顶 / 层.步长) * 层.步长;
            笔.fillRect(QRectF(x, 对齐, 层.步长 + 0.5, h - 对齐), 层.颜色);
        }
    }
    return 图;
}

}  // namespace orv::ui
