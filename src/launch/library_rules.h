// Whether a library entry applies on this system, from its "rules" array.
#pragma once
#include "launch/json_text.h"

namespace orv::launch {

// The operating-system name rules are compared against.
inline constexpr std::string_view 本系统名 = "linux";

// `rules` is the entry's "rules" member (may be nullptr). The first rule that decides wins:
// a disallow rule without "os" or for this system excludes; any rule without "os" or for this
// system otherwise includes; rules for other systems never decide; undecided excludes.
bool 规则适用(const json* rules);

}  // namespace orv::launch
