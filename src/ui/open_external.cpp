#include "ui/open_external.h"

#include <QProcess>
#include <QStringList>

namespace orv::ui {

bool 外部打开(const std::string& 路径或网址) {
    // Detached: the desktop's program outlives the launcher and is never waited for.
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   QStringList{QString::fromStdString(路径或网址)});
}

std::string 外部打开失败说明(const std::string& 路径或网址) {
    return "无法打开 " + 路径或网址 + "：没有找到 xdg-open（请安装 xdg-utils）。";
}

}  // namespace orv::ui
