/*
 * Carries a server's status from the worker thread into the main window's widgets. The worker asks
 * 已存在, which reads only an atomic flag, and calls 显示, which passes the filling to the UI thread,
 * where the widgets are looked up by object name.
 */
#include "ui/server_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

#include "ui/ui_thread.h"

namespace orv::ui {

namespace {

QGroupBox* 服务器分组框(QWidget* 主窗口) {
    return 主窗口 ? 主窗口->findChild<QGroupBox*>(QStringLiteral("服务器分组框")) : nullptr;
}

// Texts from a game server are shown as they are, never read as markup.
void 置文字(QGroupBox* 框, const char* 名字, const std::string& 文字) {
    if (auto* 标签 = 框->findChild<QLabel*>(QString::fromUtf8(名字))) {
        标签->setTextFormat(Qt::PlainText);
        标签->setText(QString::fromStdString(文字));
    }
}

}  // namespace

bool 填充服务器框(QWidget* 主窗口, const std::string& 名称, const server::服务器状态信息& 信息) {
    QGroupBox* 框 = 服务器分组框(主窗口);
    if (!框) return false;
    框->setTitle(QString::fromStdString(名称));
    auto* 图标 = 框->findChild<QLabel*>(QStringLiteral("服务器图标"));
    QPixmap 图;
    // Without icon data, or when it does not decode as PNG, the label keeps the picture it had.
    if (图标 && !信息.图标.empty() &&
        图.loadFromData(reinterpret_cast<const uchar*>(信息.图标.data()),
                        static_cast<uint>(信息.图标.size()), "PNG"))
        图标->setPixmap(图.scaled(图标->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    置文字(框, "人数", "在线: " + 信息.在线人数 + "/" + 信息.最大人数);
    置文字(框, "延迟", "延迟: " + 信息.延迟毫秒);
    if (auto* motd = 框->findChild<QLabel*>(QStringLiteral("motd"))) motd->setWordWrap(true);
    置文字(框, "motd", 信息.描述);
    框->show();
    return true;
}

Qt服务器框::Qt服务器框(QWidget* 主窗口) {
    置主窗口(主窗口);
}

void Qt服务器框::置主窗口(QWidget* 主窗口) {
    主窗口_ = 主窗口;
    // Looked up here on the UI thread, so the worker never has to search the widget tree itself.
    有框_ = 服务器分组框(主窗口) != nullptr;
}

bool Qt服务器框::已存在() {
    return 有框_;
}

void Qt服务器框::显示(const std::string& 名称, const server::服务器状态信息& 信息) {
    // Name and status are captured by copy, because the caller's objects may be gone when this
    // runs.
    在界面线程执行(&上下文_, [this, 名称, 信息] {
        // 已显示_ is set only after a successful fill, so a result that found no box does not block a
        // later one.
        if (!已显示_ && 填充服务器框(主窗口_, 名称, 信息)) 已显示_ = true;
    });
}

}  // namespace orv::ui
