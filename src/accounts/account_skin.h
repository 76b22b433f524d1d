// The skin picture behind an account's head: external accounts' from their server (only on its
// skin domains), Microsoft accounts' from the address their profile named.
#pragma once
#include <string>

#include "accounts/account.h"
#include "auth/http_request.h"

namespace orv::accounts {

// The skin PNG's bytes, or empty when the account has none or it cannot be fetched (offline
// accounts and addresses other than http(s) are never fetched). Blocking (network).
std::string 账户_读取皮肤(const 账户& a, const auth::HTTP限制& 限制);

}  // namespace orv::accounts
