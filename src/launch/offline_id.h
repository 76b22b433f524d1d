// The profile id a game gets when the account gives none: the id servers in offline mode give
// the player, so the game sees the same id there. Game versions from 1.20.2 on refuse to start
// with anything but a UUID.
#pragma once
#include <string>
#include <string_view>

namespace orv::launch {

// The name-based (version 3, MD5) UUID of "OfflinePlayer:" + 玩家名, as 32 lower-case hex
// digits without dashes.
std::string 离线档案标识(std::string_view 玩家名);

}  // namespace orv::launch
