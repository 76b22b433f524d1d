// A game with a window, for the smoke test on a real X server: the demo game opens none, so
// this program shows one (Qt sets its _NET_WM_PID) and runs the given Java command as its
// child, ending with the child's status. The launcher monitors this process and forces its
// title onto this window.
//
//   window_game PID_FILE JAVA ARGS...
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    if (args.size() < 3) return 64;
    const QString pid_file = args[1], java = args[2];
    args = args.mid(3);

    QLabel window(QStringLiteral("demo game"));
    window.setWindowTitle(QStringLiteral("Demo Game"));
    window.resize(320, 200);
    window.show();

    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.setInputChannelMode(QProcess::ForwardedInputChannel);  // the launch stub reads it
    QObject::connect(&game, &QProcess::finished, &app, [&](int code, QProcess::ExitStatus status) {
        QApplication::exit(status == QProcess::NormalExit ? code : 1);
    });
    QObject::connect(&game, &QProcess::errorOccurred, &app, [](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) QApplication::exit(127);
    });
    game.start(java, args);
    QTimer::singleShot(0, &app, [&] {
        QFile f(pid_file);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    });
    return QApplication::exec();
}
