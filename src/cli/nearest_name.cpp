/*
 * Suggests a name for a mistyped word by measuring its edit distance to each candidate and
 * refusing distant ones. Lengths and edits count bytes, so one replaced Chinese character can cost
 * up to three.
 */
#include "cli/nearest_name.h"

#include <algorithm>
#include <numeric>

namespace orv::cli {

size_t 编辑距离(std::string_view a, std::string_view b) {
    // One row of the classic table at a time: row[j] = distance of a[0..i) and b[0..j).
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            // row[j] still holds the previous row's value, row[j - 1] already this row's; diagonal
            // saves the one overwritten a step earlier.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::optional<std::string> 最近名称(std::string_view 输入, const std::vector<std::string>& 名称表) {
    const std::string* best = nullptr;
    size_t best_distance = 0;
    for (const std::string& name : 名称表) {
        size_t d = 编辑距离(输入, name);
        if (best == nullptr || d < best_distance) {
            best = &name;
            best_distance = d;
        }
    }
    if (best == nullptr || best_distance == 0 || best_distance > 2) return std::nullopt;
    // "lst" for "list" passes (1 * 2 <= 4); "ab" for "cd" does not (2 * 2 > 2).
    if (best_distance * 2 > std::max(输入.size(), best->size())) return std::nullopt;
    return *best;
}

}  // namespace orv::cli
