#include "ui/skin/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace orv::ui {

namespace {

// The families asked for, the system's own CJK family first: naming a family the system does
// not have sends every lookup through the font matcher's substitution first. The design's
// Windows family is named only where it is installed.
QStringList 字体族() {
    static const QStringList 族 = [] {
        QStringList 有的;
        for (const char* 名 : {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei",
                               "Droid Sans Fallback"}) {
            const QString 族名 = QString::fromUtf8(名);
            if (QFontDatabase::hasFamily(族名)) {
                有的 << 族名;
                break;
            }
        }
        for (const QString& 族名 :
             {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")}) {
            if (QFontDatabase::hasFamily(族名)) 有的.prepend(族名);
        }
        // Nothing known is installed: still name a CJK family, or Qt may pick a Japanese one.
        if (有的.isEmpty()) 有的 << QStringLiteral("Noto Sans CJK SC");
        return 有的;
    }();
    return 族;
}

}  // namespace

QFont 界面字体(int 像素大小) {
    QFont 字体;
    字体.setFamilies(字体族());
    字体.setPixelSize(像素大小);
    return 字体;
}

}  // namespace orv::ui
