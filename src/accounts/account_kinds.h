// The list's account and the log-in cores' own accounts of the Microsoft and external kinds,
// each into the other: the list stores what a log-in gives and hands it back for a renewal or
// a launch.
#pragma once
#include "accounts/account.h"
#include "accounts/external_login.h"
#include "accounts/microsoft_login.h"

namespace orv::accounts {

// A new entry (no id yet) of kind 微软 holding the log-in's tokens and profile.
账户 账户_取自微软(const MicrosoftAccount& m, std::string_view 客户端ID);
MicrosoftAccount 微软账户_取自(const 账户& a);

// A new entry of kind 外置 bound to the server that issued its tokens.
账户 账户_取自外置(const 外置账户& e);
外置账户 外置账户_取自(const 账户& a);

}  // namespace orv::accounts
