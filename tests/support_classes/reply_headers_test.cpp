/*
 * Checks how HTTP reply headers are collected line by line, and how fields, the status code and
 * the total of a content range are read from text.
 */
#include "support/reply_headers.h"

#include <gtest/gtest.h>

namespace orv::support {
namespace {

// The second reply takes 22 + 31 = 53 bytes and fits in 60; with the 39 of the redirect it would
// not, so each reply is measured alone. The 53 bytes of padding then exceed the limit.
TEST(ReplyHeaders, OnlyTheLastReplyCountsAndAnOversizedBlockReadsEmpty) {
    回复协议头 headers(60);
    for (const char* line : {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n", "\r\n",
                             "HTTP/1.1 206 Partial\r\n", "content-range: bytes 0-9/1234\r\n"})
        headers.收行(line);
    EXPECT_EQ(headers.值("Location"), std::nullopt);
    EXPECT_EQ(headers.值("Content-Range"), "bytes 0-9/1234");
    headers.收行("X-Padding: " + std::string(40, 'x') + "\r\n");
    EXPECT_EQ(headers.文本(), "");
    headers.收行("HTTP/1.1 200 OK\r\n");  // a new reply starts over
    EXPECT_EQ(headers.文本(), "HTTP/1.1 200 OK\r\n");
}

TEST(ReplyHeaders, FieldsByNameInEitherCaseRule) {
    const std::string_view block =
        "HTTP/1.1 302 Found\r\nlocation: /lower\r\nContent-Location: /content\r\n"
        "Location:\t/last \r\nno colon here\r\n\r\n";
    // The last field that matches wins, and names match whole, so Content-Location does not count
    // as Location.
    EXPECT_EQ(回复字段值(block, "LOCATION"), "/last");
    EXPECT_EQ(回复字段值(block, "Location", 字段名比较::区分大小写), "/last");
    EXPECT_EQ(回复字段值(block, "location", 字段名比较::区分大小写), "/lower");
    EXPECT_EQ(回复字段值(block, "Set-Cookie"), std::nullopt);
    EXPECT_EQ(回复字段表(block).size(), 3u);
}

TEST(ReplyHeaders, StatusAndContentRangeTotal) {
    EXPECT_EQ(回复状态码("HTTP/1.1 503 Service Unavailable\r\n"), 503);
    EXPECT_EQ(回复状态码("HTTP/2 200\r\n"), 200);
    EXPECT_EQ(回复状态码("HTTP/1.1 20\r\n"), 0);
    EXPECT_EQ(回复状态码(""), 0);
    EXPECT_EQ(内容范围总长("bytes 0-99/1000"), 1000u);
    // A stated total of zero differs from an unknown one, which gives nullopt.
    EXPECT_EQ(内容范围总长("bytes */0"), 0u);
    EXPECT_EQ(内容范围总长("bytes 0-99/*"), std::nullopt);
    EXPECT_EQ(内容范围总长("bytes 0-99"), std::nullopt);
}

}  // namespace
}  // namespace orv::support
