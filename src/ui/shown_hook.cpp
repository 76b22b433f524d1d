/*
 * Runs a callback once after a window's first paint, and builds the environment-driven report on
 * it. 安装显示钩子 passes its action to 首次绘制后, whose watcher filters the window's events until the first
 * paint, then calls back from the event loop and deletes itself.
 */
#include "ui/shown_hook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace orv::ui {

namespace {

class 首次绘制监视 final : public QObject {
  public:
    首次绘制监视(QWidget* 窗口, std::function<void()> 做) : QObject(窗口), 做_(std::move(做)) {
        窗口->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* 对象, QEvent* 事件) override {
        if (事件->type() != QEvent::Paint) return false;
        对象->removeEventFilter(this);
        // After the paint has finished, so the window really stands on the screen.
        QTimer::singleShot(0, this, [this] {
            做_();
            deleteLater();
        });
        // False lets the paint reach the window; true would swallow it.
        return false;
    }

  private:
    std::function<void()> 做_;
};

}  // namespace

void 首次绘制后(QWidget* 窗口, std::function<void()> 做) {
    if (窗口 && 做) new 首次绘制监视(窗口, std::move(做));
}

void 安装显示钩子(QWidget* 窗口) {
    const QByteArray 动作 = qgetenv("ORVLAUNCHER_REPORT_SHOWN");
    if (动作.isEmpty() || !窗口) return;
    首次绘制后(窗口, [窗口, 动作] {
        std::fputs("orvlauncher: main window shown\n", stdout);
        std::fflush(stdout);
        if (动作 == "exit") QCoreApplication::exit(0);
        if (动作 == "launch")
            if (auto* 按钮 = 窗口->findChild<QPushButton*>(QStringLiteral("按钮_启动")))
                按钮->click();
    });
}

}  // namespace orv::ui
