// The peer of the launcher's start-up benchmark: a bare Qt window of the main window's size,
// nothing else. It honours the launcher's ORVLAUNCHER_REPORT_SHOWN hook ("exit", "stay") so
// both programs are started and timed the same way.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

struct FirstPaint : QObject {
    QByteArray action = qgetenv("ORVLAUNCHER_REPORT_SHOWN");
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            std::puts("orvlauncher: main window shown");
            std::fflush(stdout);
            if (action == "exit") QCoreApplication::exit(0);
        });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(720, 450);
    FirstPaint watch;
    if (!watch.action.isEmpty()) window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}
