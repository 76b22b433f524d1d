/*
 * Folds the rules of an array in order into one yes or no for the element that carries them. 规则适用
 * passes each rule to rule_holds, which asks os_holds and features_hold; a condition the rule
 * leaves out does not restrict it. The system's values come in through 规则环境, and nothing is kept
 * between calls.
 */
#include "launch/rules.h"

#include "platform/system_info.h"
#include "support/ascii.h"
#include "support/regex.h"

namespace orv::launch {

namespace {

// One spelling per processor family: descriptors write what Java reports ("x86", "amd64"),
// the kernel what it knows ("i686", "x86_64").
std::string arch_family(std::string_view name) {
    // "amd64" from a descriptor and "x86_64" from the kernel both become "x86_64"; a name outside
    // the table equals only itself, apart from case and outer blanks.
    std::string n = ascii_lower(ascii_trim(name));
    if (n == "amd64" || n == "x64" || n == "x86_64") return "x86_64";
    if (n == "i386" || n == "i486" || n == "i586" || n == "i686") return "x86";
    if (n == "aarch64") return "arm64";
    return n;
}

bool version_matches(const std::string& pattern, const std::string& version) {
    正则表达式类 re;
    return re.创建(pattern, version, true, false, false) && re.取匹配数量() > 0;
}

bool os_holds(const json& os, const 规则环境& env) {
    if (!os.is_object()) return false;
    // Only the rule's side is lowered and trimmed, so 系统名 must already be lower case.
    if (const json* name = 成员(os, "name");
        name && ascii_lower(ascii_trim(成员文本(name))) != env.系统名)
        return false;
    if (const json* arch = 成员(os, "arch");
        arch && arch_family(成员文本(arch)) != arch_family(env.机器名))
        return false;
    if (const json* version = 成员(os, "version");
        version && !version_matches(成员文本(version), env.系统版本))
        return false;
    return true;
}

// Every feature is off here: only a rule asking for features to be off holds.
bool features_hold(const json& features) {
    if (!features.is_object()) return false;
    for (const auto& [name, wanted] : features.items()) {
        // {"x": false} and an empty object hold; a value that is no boolean fails the rule.
        if (!wanted.is_boolean() || wanted.get<bool>()) return false;
    }
    return true;
}

bool rule_holds(const json& rule, const 规则环境& env) {
    if (!rule.is_object()) return false;
    if (const json* os = 成员(rule, "os"); os && !os_holds(*os, env)) return false;
    if (const json* f = 成员(rule, "features"); f && !features_hold(*f)) return false;
    return true;
}

}  // namespace

规则环境 本机规则环境() {
    规则环境 env;
    env.机器名 = platform::系统_机器名();
    env.系统版本 = platform::系统_内核版本();
    return env;
}

bool 规则适用(const json* rules, const 规则环境& env) {
    if (成员文本(rules).empty()) return true;
    if (!rules->is_array()) return false;
    bool allowed = false;
    for (const json& rule : *rules) {
        // With allow, then disallow for "osx", the second rule does not hold on Linux and the
        // answer stays true. An action other than "allow" denies.
        if (rule_holds(rule, env)) allowed = 成员文本(rule, "action") == "allow";
    }
    return allowed;
}

}  // namespace orv::launch
