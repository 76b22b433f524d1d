// How `account` shows accounts: one line each on the terminal, or one JSON document with
// stable English keys for scripts. Neither ever holds a secret: a token is only said to exist.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "accounts/account.h"

namespace orv::cli {

nlohmann::ordered_json 账户文档(const accounts::账户& a, bool 当前);

// "* ID  类别  名称  UUID  （来自设置）", controls in names shown escaped.
std::string 账户行(const accounts::账户& a, bool 当前);

// Prints the document on stdout, bytes that are not UTF-8 replaced.
void 打印文档(const nlohmann::ordered_json& doc);

}  // namespace orv::cli
