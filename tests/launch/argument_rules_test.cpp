// The rules of the elements a descriptor lists under "arguments".
#include <gtest/gtest.h>

#include "launch/argument_rules.h"

namespace orv::launch {
namespace {

// Rules are taken in order and the last one whose conditions hold sets the result; if none holds,
// the element is dropped. With allow followed by disallow for linux, both hold on Linux and the
// second wins. Without any rules member the element applies.
TEST(ArgumentRules, LastRuleThatHoldsDecides) {
    // The machine names differ from the descriptor's spellings: x86_64 answers to "amd64", aarch64
    // to "arm64" and i686 to "x86". x86_64 must not answer to "x86", so a prefix match would be
    // wrong.
    规则环境 x64{"linux", "x86_64", "6.1.0-18-amd64"};
    规则环境 x86{"linux", "i686", "5.10.0-i386"};
    规则环境 arm{"linux", "aarch64", "6.6.1"};
    struct Case {
        const char* rules;  // nullptr: no "rules" member
        // A reference, so the three environments above must outlive the table.
        const 规则环境& env;
        bool applies;
    } cases[] = {
        {nullptr, x64, true},
        {R"([{"action":"allow"}])", x64, true},
        {R"([{"action":"allow","os":{"name":"linux"}}])", x64, true},
        {R"([{"action":"allow","os":{"name":" Linux "}}])", x64, true},
        {R"([{"action":"allow","os":{"name":"osx"}}])", x64, false},
        {R"([{"action":"allow","os":{"name":"windows","version":"^10\\."}}])", x64, false},
        {R"([{"action":"disallow","os":{"name":"osx"}}])", x64, false},  // nothing allows
        {R"([{"action":"allow"},{"action":"disallow","os":{"name":"linux"}}])", x64, false},
        {R"([{"action":"disallow"},{"action":"allow","os":{"name":"linux"}}])", x64, true},
        {R"([{"action":"allow"},{"action":"disallow","os":{"name":"osx"}}])", x64, true},
        {R"([{"action":"allow","os":{"arch":"x86"}}])", x64, false},
        {R"([{"action":"allow","os":{"arch":"x86"}}])", x86, true},
        {R"([{"action":"allow","os":{"arch":"amd64"}}])", x64, true},
        {R"([{"action":"allow","os":{"arch":"arm64"}}])", arm, true},
        {R"([{"action":"allow","os":{"version":"^6\\."}}])", x64, true},
        {R"([{"action":"allow","os":{"version":"^6\\."}}])", x86, false},
        {R"([{"action":"allow","os":{"version":"(unclosed"}}])", x64, false},
        {R"([{"action":"allow","os":"linux"}])", x64, false},
        {R"([{"action":"allow","features":{"is_demo_user":true}}])", x64, false},
        {R"([{"action":"allow","features":{"has_custom_resolution":true}}])", x64, false},
        {R"([{"action":"allow","features":{"is_demo_user":false}}])", x64, true},
        {R"([{"action":"allow","features":"on"}])", x64, false},
        {R"({"action":"allow"})", x64, false},  // not an array
        {R"(["allow"])", x64, false},
        {R"([{"action":"permit"}])", x64, false},
    };
    for (const Case& c : cases) {
        json rules = c.rules ? json::parse(c.rules) : json();
        // A null pointer means that the member is absent, which applies. Malformed rules, such as
        // an object instead of an array or an unclosed pattern, must yield false without throwing.
        EXPECT_EQ(参数规则适用(c.rules ? &rules : nullptr, c.env), c.applies)
            << (c.rules ? c.rules : "none") << " on " << c.env.机器名;
    }
}

}  // namespace
}  // namespace orv::launch
