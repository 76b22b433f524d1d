/*
 * Gives a frameless dialog its own background, title buttons, dragging and fades. Showing passes
 * through setVisible, which places the window, and showEvent, which starts the fade-in; 效果关闭 fades
 * out and only then ends the dialog with its result. Both fades share 动画_ and 正在关闭_, so that a new
 * one stops the one before it and a second close is ignored.
 */
#include "ui/skin/skinned_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "ui/skin/artwork.h"
#include "ui/skin/fonts.h"

namespace orv::ui {

namespace {

// %1 becomes the close button's name, so the red hover applies to that button and not to the
// minimise button.
constexpr auto 标题按钮样式 = R"(
QPushButton { color: #f2f5ef; background: rgba(0, 0, 0, 60); border: none; font-size: 13px; }
QPushButton:hover { background: rgba(255, 255, 255, 60); }
QPushButton#%1:hover { background: #c8423a; }
)";

// Platforms without window opacity (offscreen, some X servers without a compositor) get no
// fade; closing then happens at once.
bool 能淡入淡出() {
    const QString 平台 = QGuiApplication::platformName();
    return 平台 != QLatin1String("offscreen") && 平台 != QLatin1String("minimal");
}

}  // namespace

皮肤窗口::皮肤窗口(const 窗口外观& 外观, QWidget* 父) : QDialog(父), 外观_(外观) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(外观.标题);
    setWindowIcon(应用图标());
    // Comes before the background is placed, because rect() below must already give the final
    // size.
    setFixedSize(外观.客户区);
    setFont(界面字体());
    背景_ = new QLabel(this);
    背景_->setObjectName(QStringLiteral("bg"));
    背景_->setGeometry(rect());
    背景_->setScaledContents(true);
    背景_->setAttribute(Qt::WA_TransparentForMouseEvents);  // presses reach the window: drag
    背景_->setStyleSheet(QStringLiteral("QLabel#bg { border: 1px solid rgba(0, 0, 0, 140); }"));
    置背景(默认背景(外观.客户区));
    if (!外观.最小化按钮名.isEmpty()) {
        最小化_ = 标题按钮(外观.最小化按钮名, 外观.最小化按钮位置, QStringLiteral("–"));
        connect(最小化_, &QPushButton::clicked, this, &QWidget::showMinimized);
    }
    if (!外观.关闭按钮名.isEmpty()) {
        关闭_ = 标题按钮(外观.关闭按钮名, 外观.关闭按钮位置, QStringLiteral("×"));
        connect(关闭_, &QPushButton::clicked, this, [this] { 关闭按钮按下(); });
    }
}

QPushButton* 皮肤窗口::标题按钮(const QString& 名字, const QRect& 位置, const QString& 文字) {
    auto* 按钮 = new QPushButton(文字, this);
    按钮->setObjectName(名字);
    按钮->setGeometry(位置);
    按钮->setFocusPolicy(Qt::NoFocus);
    按钮->setStyleSheet(QString::fromUtf8(标题按钮样式).arg(外观_.关闭按钮名));
    return 按钮;
}

void 皮肤窗口::置背景(const QPixmap& 图) {
    背景_->setPixmap(图);
}

void 皮肤窗口::播放出现效果() {
    // A stopped fade does not emit finished, so stopping a closing fade here also cancels its
    // done().
    if (动画_) 动画_->stop();
    正在关闭_ = false;
    if (!能淡入淡出()) return;
    auto* 动画 = new QPropertyAnimation(this, "windowOpacity", this);
    动画->setDuration(外观_.效果毫秒);
    动画->setStartValue(0.0);
    动画->setEndValue(1.0);
    动画_ = 动画;
    动画->start(QAbstractAnimation::DeleteWhenStopped);
}

void 皮肤窗口::效果关闭(int 结果) {
    // The first call decides the result; calls made during the fade are dropped.
    if (正在关闭_) return;
    正在关闭_ = true;
    if (动画_) 动画_->stop();
    auto 结束 = [this, 结果] {
        done(结果);
        // The fade ended at 0; without this reset a later showing could begin invisible.
        if (能淡入淡出()) setWindowOpacity(1.0);
        正在关闭_ = false;
    };
    if (!能淡入淡出()) return 结束();
    auto* 动画 = new QPropertyAnimation(this, "windowOpacity", this);
    动画->setDuration(外观_.效果毫秒);
    // Starts from the present opacity: closing halfway through the fade-in goes from 0.5 to 0
    // without a flash.
    动画->setStartValue(windowOpacity());
    动画->setEndValue(0.0);
    connect(动画, &QPropertyAnimation::finished, this, 结束);
    动画_ = 动画;
    动画->start(QAbstractAnimation::DeleteWhenStopped);
}

void 皮肤窗口::setVisible(bool 可见) {
    // Centres on the owner only while nothing has moved the window. move() sets WA_Moved, so later
    // showings keep the place the player chose.
    if (可见 && !isVisible() && !testAttribute(Qt::WA_Moved) && parentWidget()) {
        const QWidget* 主人 = parentWidget()->window();
        QRect 位置(QPoint(), size());
        位置.moveCenter(主人->geometry().center());
        if (const QScreen* 屏幕 = 主人->screen()) {
            const QRect 可用 = 屏幕->availableGeometry();
            // right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a window
            // 704 wide may start at 1216 at most. For a window wider than the screen, max keeps
            // the upper bound from falling below the lower, as clamp requires, and the left edge
            // stays visible.
            位置.moveLeft(std::clamp(位置.left(), 可用.left(),
                                     std::max(可用.left(), 可用.right() - 位置.width() + 1)));
            位置.moveTop(std::clamp(位置.top(), 可用.top(),
                                    std::max(可用.top(), 可用.bottom() - 位置.height() + 1)));
        }
        move(位置.topLeft());
    }
    QDialog::setVisible(可见);
}

void 皮肤窗口::showEvent(QShowEvent* 事件) {
    QDialog::showEvent(事件);
    // A fade-in started during closing would stop the closing fade.
    if (!正在关闭_) 播放出现效果();
}

void 皮肤窗口::mousePressEvent(QMouseEvent* 事件) {
    if (!外观_.可拖动 || 事件->button() != Qt::LeftButton) return QDialog::mousePressEvent(事件);
    // The window manager moves the window where it can; otherwise we follow the mouse.
    手动拖动_ = !(windowHandle() && windowHandle()->startSystemMove());
    // Keeps the pointer's distance from the window's corner. Pressed at (500, 300) with the corner
    // at (400, 250) it is (100, 50); a pointer at (520, 310) then puts the corner at (420, 260).
    拖动起点_ = 事件->globalPosition().toPoint() - frameGeometry().topLeft();
    事件->accept();
}

void 皮肤窗口::mouseMoveEvent(QMouseEvent* 事件) {
    if (!手动拖动_ || !(事件->buttons() & Qt::LeftButton)) return QDialog::mouseMoveEvent(事件);
    move(事件->globalPosition().toPoint() - 拖动起点_);
    事件->accept();
}

void 皮肤窗口::mouseReleaseEvent(QMouseEvent* 事件) {
    手动拖动_ = false;
    QDialog::mouseReleaseEvent(事件);
}

// Our windows close only through their own buttons; Escape would end a dialog behind the
// handlers' backs.
void 皮肤窗口::keyPressEvent(QKeyEvent* 事件) {
    if (事件->key() == Qt::Key_Escape) return 事件->accept();
    QDialog::keyPressEvent(事件);
}

}  // namespace orv::ui
