#include "launch/library_rules.h"
#include "support/ascii.h"

#include <algorithm>
#include <cctype>

namespace orv::launch {

namespace {

std::string trimmed_lower(std::string s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    s = ascii_lower(s);
    return s;
}

// 1 applies, 0 excluded, -1 this rule does not decide.
int decide(const json& rule) {
    bool has_os = !成员文本(rule, "os").empty();
    bool this_system = has_os && trimmed_lower(成员文本(rule, "os.name")) == 本系统名;
    if (成员文本(rule, "action") == "disallow" && (!has_os || this_system)) return 0;
    if (!has_os || this_system) return 1;
    return -1;
}

}  // namespace

bool 规则适用(const json* rules) {
    if (成员文本(rules).empty()) return true;
    if (!rules->is_array()) return false;  // no rule can decide
    for (const json& rule : *rules) {
        int d = decide(rule);
        if (d >= 0) return d == 1;
    }
    return false;
}

}  // namespace orv::launch
