/*
 * Merges two cookie strings by splitting them into pairs, letting new names override old ones,
 * then filtering and rejoining the list.
 */
#include "auth/cookie_merge.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace orv::auth {
namespace {

void remove_spaces(std::string& text) {
    std::erase(text, ' ');
}

std::vector<std::string> split(const std::string& text, std::string_view separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        // Empty pieces are skipped, so "a=1;;b=2;" gives two parts.
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return parts;
}

std::string name_of(const std::string& pair) {
    // Without "=", find gives npos and the whole text counts as the name.
    return pair.substr(0, pair.find('='));
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += "; ";
        out += part;
    }
    return out;
}

}  // namespace

std::string Cookies_合并(std::string& 旧Cookies, std::string& 新Cookies) {
    // Spaces go first because names are compared exactly: " b" would not match "b".
    remove_spaces(旧Cookies);
    remove_spaces(新Cookies);
    std::vector<std::string> merged = split(新Cookies, ";");
    for (const auto& old_pair : split(旧Cookies, ";")) {
        std::string name = name_of(old_pair);
        bool known = std::any_of(merged.begin(), merged.end(),
                                 [&](const std::string& p) { return name_of(p) == name; });
        if (!known) merged.push_back(old_pair);
    }
    std::vector<std::string> kept;
    for (const auto& pair : merged) {
        // Dropped only after the merge, so a deletion still hides the old pair: old "a=1; b=2"
        // with new "a=deleted; c=3" gives "c=3; b=2".
        if (pair.ends_with("=deleted")) continue;
        if (std::find(kept.begin(), kept.end(), pair) == kept.end()) kept.push_back(pair);
    }
    return join(kept);
}

}  // namespace orv::auth
