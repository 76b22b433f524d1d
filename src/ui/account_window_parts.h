// The small builders the account window's pages share.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <string_view>

#include "ui/skin/fonts.h"

namespace orv::ui::账户窗口部件 {

inline QString 文(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

template <class 控件>
inline 控件* 放置(控件* 件, const char* 名字, QRect 位置) {
    件->setObjectName(QString::fromUtf8(名字));
    件->setGeometry(位置);
    件->setFont(界面字体(13));
    return 件;
}

inline QPushButton* 按钮(QWidget* 父, const char* 名字, QRect 位置, const char* 文字) {
    return 放置(new QPushButton(QString::fromUtf8(文字), 父), 名字, 位置);
}

inline QLabel* 标签(QWidget* 父, const char* 名字, QRect 位置, const QString& 文字 = {}) {
    auto* l = 放置(new QLabel(文字, 父), 名字, 位置);
    l->setTextFormat(Qt::PlainText);  // names come from servers
    return l;
}

}  // namespace orv::ui::账户窗口部件
