// The link a skin site offers for dragging onto a launcher:
// "authlib-injector:yggdrasil-server:" followed by the percent-encoded API address.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orv::accounts {

inline constexpr std::string_view 外置链接前缀 = "authlib-injector:yggdrasil-server:";

// The server address the dropped text names; nothing for any other text or for an address that
// is not a plain http or https one (credentials, control characters, broken escapes, too long).
std::optional<std::string> 外置_解析拖放链接(std::string_view 文本);

}  // namespace orv::accounts
