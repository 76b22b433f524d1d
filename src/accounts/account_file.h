// The text of "accounts.json": the stored accounts and the selected one. Secrets are written
// protected as the settings' tokens are ("dp1:" values); a value found in the clear is read
// unchanged and protected at the next write. Entries of a kind this version does not know are
// kept as they were read, so a newer launcher's accounts survive an older one's writes.
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "accounts/account.h"

namespace orv::accounts {

struct 账户文件 {
    std::string 选定;  // the id of the selected stored account; empty: the settings decide
    std::vector<账户> 账户表;
    std::vector<nlohmann::ordered_json> 未知项;  // entries of unknown kinds, written back as read
    bool operator==(const 账户文件&) const = default;
};

// The document to write (UTF-8 JSON). A secret that cannot be protected is left out rather
// than stored in the clear.
std::string 账户文件_文本(const 账户文件& 文件);

// The accounts of a document, or why it is damaged (in words for the player). A secret that
// cannot be opened any more (another machine or user) reads as empty: that account has to log
// in again, the others are unharmed.
std::variant<账户文件, std::string> 账户文件_解析(std::string_view 文本);

}  // namespace orv::accounts
