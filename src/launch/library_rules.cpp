#include "launch/library_rules.h"

#include "support/ascii.h"

namespace orv::launch {

namespace {

// 1 applies, 0 excluded, -1 this rule does not decide.
int decide(const json& rule) {
    bool has_os = !成员文本(rule, "os").empty();
    bool this_system = has_os && ascii_lower(ascii_trim(成员文本(rule, "os.name"))) == 本系统名;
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
