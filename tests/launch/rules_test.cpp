// The rules of libraries and of the elements a descriptor lists under "arguments".
#include <gtest/gtest.h>

#include "launch/rules.h"

namespace orv::launch {
namespace {

TEST(Rules, LastRuleThatHoldsDecides) {
    规则环境 x64{"linux", "x86_64", "6.1.0-18-amd64"};
    规则环境 x86{"linux", "i686", "5.10.0-i386"};
    规则环境 arm{"linux", "aarch64", "6.6.1"};
    struct Case {
        const char* rules;  // nullptr: no "rules" member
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
        EXPECT_EQ(规则适用(c.rules ? &rules : nullptr, c.env), c.applies)
            << (c.rules ? c.rules : "none") << " on " << c.env.机器名;
    }
}

// The library rules the descriptors of each era carry, and the readings the older examples
// rely on: an allow without "os" followed by a disallow for another system still applies, a
// disallow without "os" alone never does.
TEST(Rules, LibraryRulesOfPublishedDescriptors) {
    规则环境 here{"linux", "x86_64", "6.1.0-18-amd64"};
    struct Case {
        const char* rules;
        bool applies;
    } cases[] = {
        {"null", true},
        {"[]", true},
        {R"([{"action":"allow"},{"action":"disallow","os":{"name":"osx"}}])", true},
        {R"([{"action":"allow","os":{"name":"osx"}}])", false},
        {R"([{"action":"allow","os":{"name":" Linux "}}])", true},
        {R"([{"action":"disallow","os":{"name":"linux"}}])", false},
        {R"([{"action":"disallow"}])", false},
        {R"([{"action":"disallow","os":{"name":"osx"}},{"action":"allow"}])", true},
        {R"([{"action":"allow","os":{"name":"windows"}}])", false},
        {R"([{"action":"allow","os":{"arch":"x86"}}])", false},
        // tv.twitch natives of 1.7.10-1.8.9: published for Windows and macOS only.
        {R"([{"action":"allow"},{"action":"disallow","os":{"name":"linux"}}])", false},
        // lwjgl 2.9.1-nightly of 1.7.10: everywhere but an old macOS.
        {R"([{"action":"allow"},{"action":"disallow","os":{"name":"osx","version":"^10\\.5\\.\\d$"}}])",
         true},
        // lwjgl 2.9.0 of the same descriptor: only that old macOS.
        {R"([{"action":"allow","os":{"name":"osx","version":"^10\\.5\\.\\d$"}}])", false},
        // Today's descriptors: one entry per system, the Linux one by name alone.
        {R"([{"action":"allow","os":{"name":"linux"}}])", true},
        {R"([{"action":"allow","os":{"name":"linux","arch":"arm64"}}])", false},
    };
    for (const Case& c : cases) {
        json rules = json::parse(c.rules);
        EXPECT_EQ(规则适用(&rules, here), c.applies) << c.rules;
    }
}

}  // namespace
}  // namespace orv::launch
