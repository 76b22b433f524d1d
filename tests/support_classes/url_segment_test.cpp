/*
 * Checks that text is escaped byte by byte into one path segment, with dots escaped only when it
 * is exactly "." or "..".
 */
#include "support/url_segment.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlSegment, TextCanOnlyEverNameOneSegment) {
    struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"srv01", "srv01"}, {"a.b-c_d~", "a.b-c_d~"},     {"..", "%2E%2E"},    {".", "%2E"},
        {"../x", "..%2Fx"}, {"a b?c#d", "a%20b%3Fc%23d"}, {"服", "%E6%9C%8D"}, {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(orv::网址_转义路径段(c.text), c.escaped) << c.text;
}

}  // namespace
