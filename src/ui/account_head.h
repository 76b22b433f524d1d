// The small head picture of an account: drawn from the name for offline accounts (no game
// artwork ships with the launcher), cut from the skin's face for the others.
#pragma once
#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace orv::ui {

// An 8×8 mirrored pattern in two colours, both taken from the name: the same name always gives
// the same head, different names almost always different ones.
QPixmap 离线头像(const QString& 名称, int 边长);

// The face (the 8×8 square at (8,8)) of a skin PNG, scaled up without smoothing; a null
// picture when the bytes are no picture or too small to be a skin.
QPixmap 皮肤头像(const QByteArray& png, int 边长);

}  // namespace orv::ui
