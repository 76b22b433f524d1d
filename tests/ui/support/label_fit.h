// Whether every text of a window fits where it stands, measured with the font it is drawn in:
// a label, check box or radio button needs its size hint's width, a push button its text's
// width; and two texts side by side on one row keep 8 pixels apart, so that "自动" and
// "设置标题" do not read as one. Word-wrapped labels and the background are left out.
#pragma once
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <string>
#include <vector>

namespace orv::ui::test {

namespace fit {

struct 文字块 {
    QWidget* 件;
    int 左, 右;  // the text's extent in the parent's coordinates
};

inline QString 文字(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

inline bool 要量(QWidget* w) {
    if (w->objectName() == QLatin1String("bg")) return false;
    if (auto* l = qobject_cast<QLabel*>(w)) return !l->wordWrap() && !l->text().trimmed().isEmpty();
    return qobject_cast<QAbstractButton*>(w) && !文字(w).trimmed().isEmpty();
}

inline int 所需宽(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->fontMetrics().horizontalAdvance(b->text()) + 4;
    return w->sizeHint().width();
}

inline 文字块 块(QWidget* w) {
    const int 需 = std::min(所需宽(w), w->width());
    const QRect g = w->geometry();
    Qt::Alignment a = Qt::AlignLeft;
    if (auto* l = qobject_cast<QLabel*>(w)) a = l->alignment();
    if (a & Qt::AlignRight) return {w, g.right() - 需, g.right()};
    if (a & Qt::AlignHCenter)
        return {w, g.left() + (g.width() - 需) / 2, g.left() + (g.width() + 需) / 2};
    return {w, g.left(), g.left() + 需};
}

inline std::string 名(QWidget* w) {
    return (w->objectName() + QStringLiteral(" \"") + 文字(w) + QStringLiteral("\"")).toStdString();
}

}  // namespace fit

// What does not fit, one line each; empty when everything does.
inline std::vector<std::string> 放不下的文字(QWidget* 窗口) {
    std::vector<std::string> 问题;
    std::vector<fit::文字块> 块;
    for (QWidget* w : 窗口->findChildren<QWidget*>()) {
        if (!fit::要量(w)) continue;
        const int 需 = fit::所需宽(w);
        if (需 > w->width())
            问题.push_back(fit::名(w) + " needs " + std::to_string(需) + " px, has " +
                           std::to_string(w->width()));
        if (!qobject_cast<QPushButton*>(w)) 块.push_back(fit::块(w));
    }
    constexpr int 最小间隔 = 8;
    for (size_t i = 0; i < 块.size(); ++i) {
        for (size_t j = 0; j < 块.size(); ++j) {
            const auto &a = 块[i], &b = 块[j];
            if (i == j || a.件->parentWidget() != b.件->parentWidget()) continue;
            const QRect ga = a.件->geometry(), gb = b.件->geometry();
            // Rows overlapping by less than half a line are rows one above the other.
            const int 重叠 = std::min(ga.bottom(), gb.bottom()) - std::max(ga.top(), gb.top());
            const bool 同行 = 重叠 > std::min(ga.height(), gb.height()) / 2;
            if (!同行 || a.左 > b.左) continue;
            if (b.左 - a.右 < 最小间隔)
                问题.push_back(fit::名(a.件) + " runs into " + fit::名(b.件));
        }
    }
    return 问题;
}

}  // namespace orv::ui::test
