#include "support/regex_replacement.h"

namespace orv::support {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The group a "$" at position i refers to, with the digits it uses; 0 when none. As in a
// script, two digits win when they name an existing group, then one digit.
int group_reference(std::string_view r, size_t i, int group_count, size_t& digits) {
    if (i + 1 >= r.size() || !is_digit(r[i + 1])) return 0;
    const int one = r[i + 1] - '0';
    if (i + 2 < r.size() && is_digit(r[i + 2])) {
        const int two = one * 10 + (r[i + 2] - '0');
        if (two >= 1 && two <= group_count) {
            digits = 2;
            return two;
        }
    }
    digits = 1;
    return one >= 1 && one <= group_count ? one : 0;
}

}  // namespace

std::string pcre2_replacement(std::string_view r, int group_count) {
    std::string out;
    out.reserve(r.size() + 8);
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i] != '$') {
            out += r[i];
            continue;
        }
        const char next = i + 1 < r.size() ? r[i + 1] : '\0';
        size_t digits = 0;
        if (next == '$') {
            out += "$$";
            ++i;
        } else if (next == '&') {
            out += "${0}";
            ++i;
        } else if (int group = group_reference(r, i, group_count, digits); group > 0) {
            out += "${" + std::to_string(group) + "}";
            i += digits;
        } else {
            out += "$$";  // a lone "$" is literal
        }
    }
    return out;
}

}  // namespace orv::support
