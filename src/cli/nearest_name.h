// The name a mistyped word was most likely meant to be, for "您是想输入 … 吗？".
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::cli {

// Edits (insert, delete, replace one character) that turn one text into the other.
size_t 编辑距离(std::string_view a, std::string_view b);

// The name nearest to the word by edit distance, the first of equals in the list's order;
// nothing when even that one is not near (more than two edits, or more than half of the longer
// text changed) or the word is one of the names.
std::optional<std::string> 最近名称(std::string_view 输入, const std::vector<std::string>& 名称表);

}  // namespace orv::cli
