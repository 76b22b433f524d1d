#include "support/text_encoding.h"

#include <gtest/gtest.h>

namespace {

using namespace orv;

// "中文" in GBK is D6 D0 CE C4.
const std::string kGbk = "\xD6\xD0\xCE\xC4";
const std::string kUtf8 = "中文";

TEST(TextEncoding, GbkAndUtf8RoundTrip) {
    EXPECT_EQ(support::gbk_to_utf8(kGbk), kUtf8);
    EXPECT_EQ(support::utf8_to_gbk(kUtf8), kGbk);
    EXPECT_EQ(support::gbk_length("a中b"), 4u);
    EXPECT_EQ(编码_GBK到UTF8(kGbk), kUtf8);
    EXPECT_EQ(编码_UTF8到GBK(kUtf8), kGbk);
}

TEST(TextEncoding, InvalidBytesAreReplacedNotFatal) {
    EXPECT_EQ(support::gbk_to_utf8(std::string("a\xFF"
                                               "b",
                                               3)),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(support::gbk_to_utf8("\xD6"), "\xEF\xBF\xBD");  // cut double-byte character
    EXPECT_EQ(support::utf8_to_gbk("\xC3("), "?(");
    EXPECT_EQ(support::utf8_to_gbk("a\xF0\x9F\x98\x80"
                                   "b"),
              "a?b");  // one mark per character
}

TEST(TextEncoding, WideCharactersCarryTheTerminatorAndStopAtIt) {
    std::string wide = 编码_到宽字符("ab");
    EXPECT_EQ(wide, std::string("a\0b\0\0\0", 6));
    EXPECT_EQ(编码_从宽字符(std::string("a\0\0\0b\0", 6)), "a");
    EXPECT_EQ(编码_从宽字符(编码_到宽字符(kGbk, 代码页_GBK), 代码页_UTF8), kUtf8);
}

// A damaged byte on the way through UTF-16 must cost one character, not the rest of the text:
// the wide form stays in whole code units, and a lone surrogate is skipped as one unit.
TEST(TextEncoding, DamagedBytesDoNotShiftTheWideForm) {
    const std::string bad = "\xFF", mark = "\xEF\xBF\xBD";
    EXPECT_EQ(编码_到宽字符("a" + bad), std::string("a\0\xFD\xFF\0\0", 6));
    EXPECT_EQ(编码_UTF8到GBK("a" + bad + "b中"), "a?b" + kGbk.substr(0, 2));
    EXPECT_EQ(编码_GBK到UTF8("a" + bad + kGbk), "a" + mark + kUtf8);
    const std::string lone_surrogate("a\0\0\xD8z\0", 6);
    EXPECT_EQ(编码_从宽字符(lone_surrogate, 代码页_UTF8), "a" + mark + "z");
    EXPECT_EQ(编码_从宽字符(lone_surrogate, 代码页_GBK), "a?z");
}

}  // namespace
