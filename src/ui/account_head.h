// The small head picture of an account: drawn from the name for offline accounts (no game
// artwork ships with the launcher), cut from the skin's face for the others.
#pragma once
#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "accounts/account.h"

namespace orv::ui {

// An 8×8 mirrored pattern in two colours, both taken from the name: the same name always gives
// the same head, different names almost always different ones.
QPixmap 离线头像(const QString& 名称, int 边长);

// The face (the 8×8 square at (8,8)) of a skin PNG, scaled up without smoothing; a null
// picture when the bytes are no picture or too small to be a skin.
QPixmap 皮肤头像(const QByteArray& png, int 边长);

// Fetches the skins of the Microsoft and external accounts among `账户表` on a worker; 收到 runs
// on 上下文's thread with each face found. Any failure keeps the drawn head; destroying the
// returned thread stops the rest.
std::jthread 取皮肤头像(QObject* 上下文, std::vector<accounts::账户> 账户表, int 边长,
                        std::function<void(const std::string& 标识, const QPixmap& 头)> 收到);

}  // namespace orv::ui
