/*
 * Waits for a window's first paint through an event filter, then prints one line on stdout and,
 * depending on an environment variable, quits or clicks the start button. The filter object is a
 * child of the window, which therefore deletes it.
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
    首次绘制监视(QWidget* 窗口, QByteArray 动作) : QObject(窗口), 动作_(std::move(动作)) {
        窗口->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* 对象, QEvent* 事件) override {
        if (事件->type() != QEvent::Paint) return false;
        // Removed at the first paint, because a filter left in place would queue the action again
        // on later ones.
        对象->removeEventFilter(this);
        auto* 窗口 = static_cast<QWidget*>(对象);
        // After the paint has finished, so the window really stands on the screen.
        QTimer::singleShot(0, 窗口, [窗口, 动作 = 动作_] {
            std::fputs("orvlauncher: main window shown\n", stdout);
            std::fflush(stdout);
            if (动作 == "exit") QCoreApplication::exit(0);
            if (动作 == "launch")
                if (auto* 按钮 = 窗口->findChild<QPushButton*>(QStringLiteral("按钮_启动")))
                    按钮->click();
        });
        return false;
    }

  private:
    QByteArray 动作_;
};

}  // namespace

void 安装显示钩子(QWidget* 窗口) {
    const QByteArray 动作 = qgetenv("ORVLAUNCHER_REPORT_SHOWN");
    if (动作.isEmpty() || !窗口) return;
    new 首次绘制监视(窗口, 动作);
}

}  // namespace orv::ui
