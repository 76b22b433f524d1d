// The look every window shares: borderless, a fixed client size, a background picture `bg`
// that fills it, our own close and minimise buttons, a thin frame, a fade when the window
// opens and closes, and dragging by the background.
#pragma once
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QPropertyAnimation;

namespace orv::ui {

struct 窗口外观 {
    QString 标题;  // the window caption the task bar and the window list show
    QSize 客户区;
    bool 可拖动 = true;
    QString 关闭按钮名;  // object name of the close button; empty: no close button
    QRect 关闭按钮位置;
    QString 最小化按钮名;  // empty: no minimise button
    QRect 最小化按钮位置;
    int 效果毫秒 = 160;  // length of the opening and closing fades
};

class 皮肤窗口 : public QDialog {
  public:
    explicit 皮肤窗口(const 窗口外观& 外观, QWidget* 父 = nullptr);

    QLabel* 背景() const { return 背景_; }
    void 置背景(const QPixmap& 图);
    QPushButton* 关闭按钮() const { return 关闭_; }
    QPushButton* 最小化按钮() const { return 最小化_; }

    // Fades in; called by showEvent and again when a hidden window comes back.
    void 播放出现效果();
    // Fades out, then ends the dialog with 结果 (a modal exec() returns it).
    void 效果关闭(int 结果 = 0);
    bool 正在关闭() const { return 正在关闭_; }

  protected:
    // What the close button does; by default the closing effect and the end of the window.
    virtual void 关闭按钮按下() { 效果关闭(); }

    void showEvent(QShowEvent* 事件) override;
    // A window with an owner first shows centred on the owner's window (kept on its screen).
    void setVisible(bool 可见) override;
    void mousePressEvent(QMouseEvent* 事件) override;
    void mouseMoveEvent(QMouseEvent* 事件) override;
    void mouseReleaseEvent(QMouseEvent* 事件) override;
    void keyPressEvent(QKeyEvent* 事件) override;

  private:
    QPushButton* 标题按钮(const QString& 名字, const QRect& 位置, const QString& 文字);

    窗口外观 外观_;
    QLabel* 背景_ = nullptr;
    QPushButton* 关闭_ = nullptr;
    QPushButton* 最小化_ = nullptr;
    QPointer<QPropertyAnimation> 动画_;
    bool 正在关闭_ = false;
    bool 手动拖动_ = false;
    QPoint 拖动起点_;
};

}  // namespace orv::ui
