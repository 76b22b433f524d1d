// Pictures drawn in code, so the program ships no image files of unknown origin: the
// application icon (the shapes of packaging/orvlauncher.svg) and the default background.
#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace orv::ui {

QPixmap 图标图片(int 边长);
QIcon 应用图标();
QPixmap 默认背景(QSize 大小);

}  // namespace orv::ui
