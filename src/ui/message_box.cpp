/*
 * Builds a fixed-width modal box whose height is worked out from its text before the base window
 * is constructed. Button clicks, the frame's close button and the countdown all end in 回答, which
 * stores the first answer and closes the window. 显示信息框 blocks in exec and then reads that answer
 * and the check box through 结果, while the box still exists on its stack.
 */
#include "ui/message_box.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "ui/skin/fonts.h"

namespace orv::ui {

namespace {

constexpr int 宽 = 380, 边距 = 16, 图标边 = 36, 按钮宽 = 84, 按钮高 = 28;

QPixmap 画图标(信息框图标 种类) {
    // Twice the pixels at a device pixel ratio of 2 keep the icon sharp on dense screens, while
    // the drawing below still works in 36 by 36 units.
    QPixmap 图(图标边 * 2, 图标边 * 2);
    图.setDevicePixelRatio(2);
    图.fill(Qt::transparent);
    QPainter 笔(&图);
    笔.setRenderHint(QPainter::Antialiasing);
    const QRectF 框(2, 2, 图标边 - 4, 图标边 - 4);
    QString 字;
    if (种类 == 信息框图标::警告) {
        笔.setBrush(QColor(0xe0, 0xa0, 0x2a));
        笔.setPen(Qt::NoPen);
        笔.drawPolygon(QPolygonF{{框.center().x(), 框.top()}, 框.bottomRight(), 框.bottomLeft()});
        字 = QStringLiteral("!");
    } else {
        笔.setBrush(种类 == 信息框图标::信息 ? QColor(0x2f, 0x7f, 0xc8) : QColor(0x2f, 0x8f, 0x5b));
        笔.setPen(Qt::NoPen);
        笔.drawEllipse(框);
        字 = 种类 == 信息框图标::信息 ? QStringLiteral("i") : QStringLiteral("?");
    }
    笔.setPen(Qt::white);
    QFont 字体 = 界面字体(20);
    字体.setBold(true);
    笔.setFont(字体);
    笔.drawText(框.adjusted(0, 种类 == 信息框图标::警告 ? 6 : 0, 0, 0), Qt::AlignCenter, 字);
    return 图;
}

// The height the text needs at the box's width, so long texts grow the box, not clip.
int 文本高度(const QString& 文本) {
    QFontMetrics 度量(界面字体());
    // The width equals that of the text label in the constructor, 380 - 48 - 36 = 296; if the two
    // differ, the lines wrap differently and the measured height is wrong.
    return 度量.boundingRect(QRect(0, 0, 宽 - 3 * 边距 - 图标边, 2000), Qt::TextWordWrap, 文本)
        .height();
}

窗口外观 外观(const 信息框参数& 参数) {
    const QString 文本 = QString::fromStdString(参数.文本);
    // Must match the constructor's layout. A one-line text gives 40 + 36 + 28 + 32 = 136: the
    // buttons start at y = 92, end at 120 and leave 16 below. A check box adds 28 here and to y
    // there.
    const int 高 =
        40 + std::max(文本高度(文本), 图标边) + (参数.复选框.empty() ? 0 : 28) + 按钮高 + 2 * 边距;
    窗口外观 外观;
    外观.标题 = QString::fromStdString(参数.标题);
    外观.客户区 = QSize(宽, 高);
    外观.关闭按钮名 = QStringLiteral("关闭");
    外观.关闭按钮位置 = QRect(宽 - 40, 0, 39, 20);
    return 外观;
}

}  // namespace

皮肤信息框::皮肤信息框(const 信息框参数& 参数, QWidget* 主人)
    : 皮肤窗口(外观(参数), 主人), 参数_(参数) {
    setModal(true);
    setStyleSheet(
        QStringLiteral("QLabel { color: #f2f5ef; } QCheckBox { color: #f2f5ef; }"
                       "QPushButton#按钮1, QPushButton#按钮2, QPushButton#按钮3 { color: #1d2b22; "
                       "background: #f2f5ef;"
                       " border: 1px solid #a0b0a6; border-radius: 3px; }"
                       "QPushButton:hover { background: #ffffff; }"));
    auto* 标题 = new QLabel(QString::fromStdString(参数.标题), this);
    标题->setObjectName(QStringLiteral("标题"));
    标题->setGeometry(边距, 4, 宽 - 2 * 边距 - 40, 28);
    auto* 图标 = new QLabel(this);
    图标->setObjectName(QStringLiteral("图标"));
    图标->setPixmap(画图标(参数.图标));
    图标->setGeometry(边距, 44, 图标边, 图标边);
    const QString 文本 = QString::fromStdString(参数.文本);
    auto* 正文 = new QLabel(文本, this);
    正文->setObjectName(QStringLiteral("文本"));
    正文->setWordWrap(true);
    正文->setTextInteractionFlags(Qt::TextSelectableByMouse);
    正文->setGeometry(2 * 边距 + 图标边, 40, 宽 - 3 * 边距 - 图标边,
                      std::max(文本高度(文本), 图标边));
    int y = 40 + 正文->height() + 边距;
    if (!参数.复选框.empty()) {
        复选框_ = new QCheckBox(QString::fromStdString(参数.复选框), this);
        复选框_->setObjectName(QStringLiteral("复选框"));
        复选框_->setGeometry(2 * 边距 + 图标边, y - 6, 200, 24);
        y += 28;
    }
    const auto 个数 = static_cast<int>(参数.按钮.size());
    for (int i = 0; i < 个数; ++i) {
        auto* 按钮 = new QPushButton(QString::fromStdString(参数.按钮[i]), this);
        按钮->setObjectName(QStringLiteral("按钮%1").arg(i + 1));
        // The row is aligned right, 8 between buttons: with two, the first starts at 380 - 16 -
        // 184 + 8 = 188 and the second at 280, ending at 364, one margin from the edge.
        按钮->setGeometry(宽 - 边距 - (个数 - i) * (按钮宽 + 8) + 8, y, 按钮宽, 按钮高);
        connect(按钮, &QPushButton::clicked, this, [this, i] { 回答(i + 1); });
        按钮_.push_back(按钮);
    }
    if (参数.默认按钮 >= 1 && 参数.默认按钮 <= 个数) 按钮_[参数.默认按钮 - 1]->setFocus();
    // 标注倒计时 indexes 按钮_ with the default button unchecked, so an out-of-range default must never
    // start the timer.
    if (参数.倒计时秒 > 0 && 参数.默认按钮 >= 1 && 参数.默认按钮 <= 个数) {
        剩余秒_ = 参数.倒计时秒;
        倒计时_.setInterval(1000);
        connect(&倒计时_, &QTimer::timeout, this, &皮肤信息框::倒数);
        倒计时_.start();
        标注倒计时();
    }
}

void 皮肤信息框::倒数() {
    // A countdown of 3 shows 3 at once, then 2 and 1, and the third tick gives the default answer.
    if (--剩余秒_ <= 0) return 回答(参数_.默认按钮);
    标注倒计时();
}

void 皮肤信息框::标注倒计时() {
    auto* 按钮 = 按钮_[参数_.默认按钮 - 1];
    按钮->setText(QStringLiteral("%1 (%2)")
                      .arg(QString::fromStdString(参数_.按钮[参数_.默认按钮 - 1]))
                      .arg(剩余秒_));
}

void 皮肤信息框::回答(int 按钮) {
    // The first answer stands; a later click or close cannot change it. 0 means unanswered, which
    // is why answers count from 1.
    if (回答_ != 0) return;
    倒计时_.stop();
    // Closing a box without buttons passes 0, which would read as unanswered, so it becomes 1.
    回答_ = std::max(按钮, 1);
    效果关闭(回答_);
}

信息框结果 皮肤信息框::结果() const {
    return 信息框结果{.按钮 = std::max(回答_, 1), .复选 = 复选框_ && 复选框_->isChecked()};
}

信息框结果 显示信息框(QWidget* 主人, const 信息框参数& 参数) {
    皮肤信息框 框(参数, 主人);
    框.exec();
    return 框.结果();
}

}  // namespace orv::ui
