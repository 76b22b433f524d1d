/*
 * Exercises the header text helpers on plain strings, with no network: completing request headers,
 * choosing the user agent, splitting text into wire lines, scanning a reply block and merging
 * cookie lists. Expected values are whole strings, so the order of lines and cookies counts as
 * part of the result. Request header text is joined by CRLF with no break after its last line.
 */
#include "auth/http_headers.h"
#include "auth/cookie_merge.h"

#include <gtest/gtest.h>

namespace orv::auth {
namespace {

TEST(RequestHeaders, JsonPostGetsDefaultsInOrder) {
    std::string headers = "Content-Type: application/json";
    协议头_补全(headers, "http://h/x", "");
    EXPECT_EQ(headers,
              "Content-Type: application/json\r\nReferer: http://h/x\r\nAccept: */*\r\n"
              "Accept-Language: zh-cn");
}

// An empty text gets no leading CRLF. Cookie goes last, and only when the cookie argument is not
// empty.
TEST(RequestHeaders, EmptyHeadersStartWithReferer) {
    std::string headers;
    协议头_补全(headers, "http://h/", "a=1; b=2");
    EXPECT_EQ(headers,
              "Referer: http://h/\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nCookie: a=1; b=2");
}

// Lower-case "referer:" does not count as present, so a second Referer is appended; the three
// exact names keep their values.
TEST(RequestHeaders, PresentLinesAreKeptAndTestsAreCaseSensitive) {
    std::string headers =
        "referer: http://other/\r\nAccept: text/html\r\nAccept-Language: en\r\nContent-Type: x/y";
    协议头_补全(headers, "http://h/", "");
    EXPECT_EQ(headers,
              "referer: http://other/\r\nAccept: text/html\r\nAccept-Language: en\r\n"
              "Content-Type: x/y\r\nReferer: http://h/");
}

// Surrounding blanks are trimmed. A present but empty User-Agent yields an empty agent, not the
// default.
TEST(RequestHeaders, UserAgent) {
    struct Case {
        const char* headers;
        const char* agent;
    } cases[] = {
        {"", 默认用户代理.data()},
        {"Accept: x", 默认用户代理.data()},
        {"X: 1\r\nUser-Agent:  Tool/1.0 \r\nY: 2", "Tool/1.0"},
        {"user-agent: lower/2\r\nAccept: x", "lower/2"},  // falls back to the first colon's line
        {"User-Agent:\r\nAccept: x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(协议头_取用户代理(c.headers), c.agent) << c.headers;
}

TEST(RequestHeaders, SplitIntoWireLinesDropsBlankLinesAndBareBreaks) {
    auto lines = 协议头_分行("A: 1\r\n\r\nB: 2\nC: 3\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"A: 1", "B: 2", "C: 3"}));
}

// Only exactly spelled Set-Cookie lines count, cut at the first semicolon. The last Location wins.
TEST(ReplyHeaders, CookiesAndRedirectTarget) {
    auto info = 协议头_扫描回复(
        "HTTP/1.1 302 Found\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie: b=2; HttpOnly\r\n"
        "Location: http://one/\r\nLocation:  http://two/x \r\nSet-Cookie: c=3\r\n"
        "set-cookie: d=4; Path=/\r\n\r\n");
    EXPECT_EQ(info.返回Cookies, "a=1; b=2; c=3");
    EXPECT_EQ(info.重定向地址, "http://two/x");
}

TEST(ReplyHeaders, NoCookiesNoLocation) {
    auto info = 协议头_扫描回复("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(info.返回Cookies, "");
    EXPECT_EQ(info.重定向地址, "");
}

// New cookies come first, then old ones the new list does not name; "deleted" removes a cookie
// from both, and the first of duplicate names stays.
TEST(CookieMerge, Table) {
    struct Case {
        const char* old_list;
        const char* new_list;
        const char* merged;
    } cases[] = {
        {"a=1; c=3", "a=9; b=2", "a=9; b=2; c=3"},
        {"a=1; c=3", "a=deleted; b=2", "b=2; c=3"},
        {"", "a=1", "a=1"},
        {"a=1", "", "a=1"},
        {"a = 1; a=1", "", "a=1"},
        {"x=1; x=2", "y=3", "y=3; x=1"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string old_list = c.old_list, new_list = c.new_list;
        EXPECT_EQ(Cookies_合并(old_list, new_list), c.merged) << c.old_list << " + " << c.new_list;
        // The merge strips blanks from the caller's own list, hence the named variables.
        EXPECT_EQ(old_list.find(' '), std::string::npos);
    }
}

}  // namespace
}  // namespace orv::auth
