// Whether an element of a descriptor's "arguments" applies here, from its "rules". These are
// the rules of the descriptors that list arguments one by one: every rule whose conditions all
// hold sets the answer (so the last such rule wins), and an element with rules applies only
// when one of them allows it. Libraries keep their own reading (library_rules.h).
#pragma once
#include <string>

#include "launch/json_text.h"
#include "launch/library_rules.h"

namespace orv::launch {

// What the conditions of a rule are compared with.
struct 规则环境 {
    std::string 系统名 = std::string(本系统名);  // "os.name"
    std::string 机器名;                          // "os.arch": the kernel's machine name
    std::string 系统版本;                        // "os.version" patterns: the kernel release
};

规则环境 本机规则环境();

// `rules` is the element's "rules" member (may be nullptr: the element applies). The launcher
// turns on none of the optional features (demo user, custom window size, quick play...), so a
// rule that asks for one being on never holds. Rules that are not an array never allow.
bool 参数规则适用(const json* rules, const 规则环境& env);

}  // namespace orv::launch
