// Whether a library or an element of "arguments" applies here, from its "rules", read the way
// the descriptors' makers read them: every rule whose conditions all hold on this system sets
// the answer (so the last such rule wins), and an element with rules applies only when the
// last rule that holds allows it. A rule's "os" matches on "name", "arch" and "version" (a
// pattern over the kernel release).
#pragma once
#include <string>
#include <string_view>

#include "launch/json_text.h"

namespace orv::launch {

// The operating-system name rules are compared against.
inline constexpr std::string_view 本系统名 = "linux";

// What the conditions of a rule are compared with.
struct 规则环境 {
    std::string 系统名 = std::string(本系统名);  // "os.name"
    std::string 机器名;                          // "os.arch": the kernel's machine name
    std::string 系统版本;                        // "os.version" patterns: the kernel release
};

规则环境 本机规则环境();

// `rules` is the element's "rules" member (may be nullptr or empty: the element applies). The
// launcher turns on none of the optional features (demo user, custom window size, quick
// play...), so a rule that asks for one being on never holds. Rules that are not an array
// never allow.
bool 规则适用(const json* rules, const 规则环境& env);

}  // namespace orv::launch
