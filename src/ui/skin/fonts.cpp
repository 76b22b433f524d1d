/*
 * Builds a pixel-sized font from an ordered family list, preferred family first.
 */
#include "ui/skin/fonts.h"

#include <QStringList>

namespace orv::ui {

QFont 界面字体(int 像素大小) {
    QFont 字体;
    字体.setFamilies(QStringList{QStringLiteral("微软雅黑"), QStringLiteral("Noto Sans CJK SC")});
    字体.setPixelSize(像素大小);
    return 字体;
}

}  // namespace orv::ui
