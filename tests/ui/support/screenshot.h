// Saves what a window shows as a PNG under the build folder's screenshots/, for people to look at.
#pragma once
#include <QDir>
#include <QString>
#include <QWidget>

namespace orv::ui::test {

inline QString 截图(QWidget* 窗口, const QString& 名字) {
    QDir().mkpath(QStringLiteral(ORV_SCREENSHOT_DIR));
    const QString 路径 = QStringLiteral(ORV_SCREENSHOT_DIR "/") + 名字 + QStringLiteral(".png");
    窗口->grab().save(路径);
    return 路径;
}

}  // namespace orv::ui::test
