/*
 * Fixes the behaviour of a regular-expression class with JavaScript-like rules: 创建 compiles a
 * pattern and runs it over a text, and the other calls then read the stored matches or build a
 * replaced text. Matches and groups are numbered from 1, and a read outside the list gives empty
 * text. The optional arguments of 创建 are, in order, case-sensitive, multiline, global and the
 * quote placeholder. The last two tests run the asset-index pattern on a short index and on a
 * large one.
 */
#include "support/regex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using orv::正则表达式类;

// The asset-index pattern, run over the index with CR, LF and spaces removed.
const char* const kAssetPattern = R"re("(.*?)":{"hash":"(.*?)","size":(.*?)},)re";

std::vector<std::string> all_matches(const 正则表达式类& re) {
    std::vector<std::string> out;
    for (int i = 1; i <= re.取匹配数量(); ++i) out.push_back(re.取匹配文本(i));
    return out;
}

TEST(Regex, JavaReleaseLineIgnoresCaseByDefault) {
    for (const char* release : {"IMPLEMENTOR=\"x\"\nJAVA_VERSION=\"1.8.0_202\"\nOS_NAME=\"Linux\"",
                                "implementor=\"x\"\njava_version=\"1.8.0_202\"\n"}) {
        正则表达式类 re;
        ASSERT_TRUE(re.创建("JAVA_VERSION=\"(.*?)\"", release));
        EXPECT_EQ(re.取匹配数量(), 1);
        EXPECT_EQ(re.取子匹配文本(1, 1), "1.8.0_202");
        EXPECT_EQ(re.取子匹配数量(), 1);
    }
    正则表达式类 strict;
    ASSERT_TRUE(strict.创建("JAVA_VERSION", "java_version", true));
    EXPECT_EQ(strict.取匹配数量(), 0);
}

TEST(Regex, NoMatchAndOutOfRangeReadsAreEmpty) {
    正则表达式类 re;
    EXPECT_EQ(re.取匹配数量(), 0);  // before any 创建
    EXPECT_EQ(re.取子匹配文本(1, 1), "");
    EXPECT_EQ(re.取正则文本(), "");
    EXPECT_EQ(re.替换("x"), "");

    ASSERT_TRUE(re.创建("JAVA_VERSION=\"(.*?)\"", "no version here"));
    EXPECT_EQ(re.取匹配数量(), 0);
    EXPECT_EQ(re.取子匹配数量(), 0);
    EXPECT_EQ(re.取子匹配文本(1, 1), "");
    EXPECT_EQ(re.取匹配文本(1), "");

    ASSERT_TRUE(re.创建("(a)(b)?", "a a"));
    // A value no real offset can have: it must still be there after the loop, since a read out of
    // range leaves the position alone.
    int position = -7;
    for (int n : {0, 3, -1}) {
        EXPECT_EQ(re.取匹配文本(n, &position), "");
        EXPECT_EQ(re.取子匹配文本(1, n, &position), "");
    }
    EXPECT_EQ(position, -7);
    EXPECT_EQ(re.取子匹配文本(1, 2), "");  // took no part in the match
    EXPECT_EQ(re.取子匹配数量(), 2);
}

TEST(Regex, RejectedPatternsGiveFalseAndNoList) {
    for (const char* pattern : {"(unclosed", "[abc", "a{2,1}", "*x", "\xFF"}) {
        正则表达式类 re;
        // Leaves one match behind, so that the failing call after it has an old list to clear.
        re.创建("a", "a");
        EXPECT_FALSE(re.创建(pattern, "unclosed [abc *x")) << pattern;
        EXPECT_EQ(re.取匹配数量(), 0);
        EXPECT_EQ(re.取匹配文本(1), "");
    }
}

TEST(Regex, QuotePlaceholder) {
    const std::string subject = R"(name="甲" id="b2" "#引号")";
    正则表达式类 on;
    // Only the pattern has its placeholders turned into quotes. The subject keeps its own "#引号" as
    // plain text, which is why that text comes back inside the third match.
    ASSERT_TRUE(on.创建("#引号(.*?)#引号", subject, false, true, true, true));
    EXPECT_EQ(on.取正则文本(), "\"(.*?)\"");
    EXPECT_EQ(all_matches(on), (std::vector<std::string>{"\"甲\"", "\"b2\"", "\"#引号\""}));
    EXPECT_EQ(on.取子匹配文本(2, 1), "b2");

    正则表达式类 off;
    ASSERT_TRUE(off.创建("#引号(.*?)#引号", subject));
    EXPECT_EQ(off.取正则文本(), "#引号(.*?)#引号");
    EXPECT_EQ(off.取匹配数量(), 0);
}

TEST(Regex, FlagsAndLineBreaks) {
    struct Case {
        const char* pattern;
        const char* subject;
        bool multiline;
        bool global;
        std::vector<std::string> matches;
    };
    // With multiline off, ^ and $ hold only at the ends of the whole text, so "^\w+$" finds
    // nothing in two lines. An empty match moves the search on by one character: "x*" on "axx"
    // gives an empty match before the a, then "xx", then an empty one at the end. An empty pattern
    // on two Chinese characters gives three matches, not one per byte.
    const std::vector<Case> cases = {
        {"a.b", "a\nb a\r\nb a\rb", true, true, {}},  // "." never crosses a line break
        {"a.b", "a\nb axb", true, true, {"axb"}},
        {"a[\\s|\\S]*?b", "a\r\nb", true, true, {"a\r\nb"}},
        {"a[^]b", "a\nb", true, true, {"a\nb"}},
        {"^\\w+$", "one\ntwo\r\nthree", true, true, {"one", "two", "three"}},
        {"^\\w+$", "one\ntwo", false, true, {}},
        {"^\\w+", "one\ntwo", false, true, {"one"}},
        {"\\d", "1 2 3", true, false, {"1"}},
        {"\\d", "1 2 3", true, true, {"1", "2", "3"}},
        {"x*", "axx", true, true, {"", "xx", ""}},  // empty matches advance
        {"", "中文", true, true, {"", "", ""}},
        {"\\u4e2d.", "中文", true, true, {"中文"}},  // "." is one character
        {"(a)|\\1b", "b", true, true, {"b"}},        // unset back-reference matches empty
        {"\\d+", "１２3", true, true, {"3"}},        // ASCII digits only
    };
    for (const auto& c : cases) {
        正则表达式类 re;
        ASSERT_TRUE(re.创建(c.pattern, c.subject, false, c.multiline, c.global)) << c.pattern;
        EXPECT_EQ(all_matches(re), c.matches) << c.pattern << " on " << c.subject;
    }
}

TEST(Regex, PositionsAreGbkByteOffsets) {
    正则表达式类 re;
    ASSERT_TRUE(re.创建("(\\w+)=(\\w+)", "中文 key=val 再来 k2=k2"));
    int position = -1;
    EXPECT_EQ(re.取匹配文本(1, &position), "key=val");
    EXPECT_EQ(position, 5);  // two Chinese characters of two bytes, then a space
    EXPECT_EQ(re.取子匹配文本(1, 2, &position), "val");
    EXPECT_EQ(position, 9);
    EXPECT_EQ(re.取匹配文本(2, &position), "k2=k2");
    // The text before it takes 4 + 1 + 7 + 1 + 4 + 1 = 18 bytes: two for each Chinese character,
    // seven for key=val and one for each space.
    EXPECT_EQ(position, 18);
    // A group's position is the first occurrence of its text from the match's start.
    EXPECT_EQ(re.取子匹配文本(2, 2, &position), "k2");
    // The group itself begins at 21, after "k2=", but its text is first found at 18.
    EXPECT_EQ(position, 18);
    // Reading backwards gives the same offsets.
    EXPECT_EQ(re.取匹配文本(1, &position), "key=val");
    EXPECT_EQ(position, 5);
}

TEST(Regex, InvalidUtf8SubjectStillMatchesTheRest) {
    正则表达式类 re;
    ASSERT_TRUE(re.创建("v=(\\d+)", std::string("\xFF\xC3 v=17 \xE4\xB8", 10)));
    EXPECT_EQ(re.取子匹配文本(1, 1), "17");
    EXPECT_EQ(re.取匹配文本(1), "v=17");
}

TEST(Regex, ReplaceUsesScriptReplacementSyntax) {
    struct Case {
        const char* pattern;
        const char* subject;
        bool global;
        const char* replacement;
        const char* result;
    };
    // "$$" gives one dollar sign and "$&" the whole match. "$x", "$9" without such a group and a
    // final "$" stay as written, while a group that exists but took no part gives nothing. With
    // global off, only the first match is replaced and the rest of the text is kept.
    const std::vector<Case> cases = {
        {"(\\w+)@(\\w+)", "a@b c@d", true, "$2@$1", "b@a d@c"},
        {"(\\w+)@(\\w+)", "a@b c@d", false, "$2@$1", "b@a c@d"},
        {"o", "foo", true, "[$&]", "f[o][o]"},
        {"o", "foo", true, "$$ $x $9 $", "f$ $x $9 $$ $x $9 $"},
        {"(o)?x", "x", true, "<$1>", "<>"},
        {"中", "中文中", true, "甲", "甲文甲"},
        {"z", "abc", true, "y", "abc"},
    };
    for (const auto& c : cases) {
        正则表达式类 re;
        ASSERT_TRUE(re.创建(c.pattern, c.subject, false, true, c.global));
        EXPECT_EQ(re.替换(c.replacement), c.result) << c.pattern << " -> " << c.replacement;
    }
}

TEST(Regex, CopiesAreIndependent) {
    正则表达式类 re;
    ASSERT_TRUE(re.创建("(\\d)", "1 2"));
    正则表达式类 copy(re);
    // Reuses the source with another pattern and subject. The copy must still hold its old matches
    // and its old subject, since 替换 rebuilds the text from it.
    ASSERT_TRUE(re.创建("x", "y"));
    EXPECT_EQ(copy.取匹配数量(), 2);
    EXPECT_EQ(copy.取子匹配文本(2, 1), "2");
    EXPECT_EQ(copy.替换("<$1>"), "<1> <2>");
    copy = re;
    EXPECT_EQ(copy.取匹配数量(), 0);
    EXPECT_EQ(copy.取正则文本(), "x");
}

std::string compact_index(int objects) {
    std::string index = "{\"objects\":{";
    for (int i = 0; i < objects; ++i) {
        // Room for the 40 padded hex digits and the terminating NUL.
        char hash[41];
        std::snprintf(hash, sizeof hash, "%040x", i * 2654435761u);
        if (i > 0) index += ',';
        index += "\"minecraft/sounds/mob/n" + std::to_string(i) + ".ogg\":{\"hash\":\"" + hash +
                 "\",\"size\":" + std::to_string(1000 + i) + "}";
    }
    return index + "}}";
}

TEST(Regex, AssetIndexPattern) {
    const std::string index =
        R"({"objects":{"icons/icon_16x16.png":{"hash":"bdf48ef6b5d0d23bbb02e17d04865216179f510a","size":3665},)"
        R"("minecraft/lang/zh_cn.lang":{"hash":"7b1b5ac7b4a6d8e2fa9ac30dfa6a3ca1d4a5c2fb","size":231058},)"
        R"("minecraft/sounds/ambient/cave/cave1.ogg":{"hash":"5fcd6b9b2a1e6d0bd4c1e2c3f9e8a7b6c5d4e3f2","size":62432}}})";
    正则表达式类 re;
    ASSERT_TRUE(re.创建(kAssetPattern, index));
    // Two of three: no "}," follows the last object's size, and the pattern asks for one. The
    // checks below read match 2 because match 1 begins at the quote before objects, so its first
    // group holds more than the bare file name.
    ASSERT_EQ(re.取匹配数量(), 2);
    EXPECT_EQ(re.取子匹配数量(), 3);
    EXPECT_EQ(re.取子匹配文本(2, 1), "minecraft/lang/zh_cn.lang");
    EXPECT_EQ(re.取子匹配文本(2, 2), "7b1b5ac7b4a6d8e2fa9ac30dfa6a3ca1d4a5c2fb");
    EXPECT_EQ(re.取子匹配文本(2, 3), "231058");
}

TEST(Regex, LargeAssetIndexMatchesEveryObject) {
    const std::string index = compact_index(4500);
    ASSERT_GT(index.size(), 380'000u);
    const auto begin = std::chrono::steady_clock::now();
    正则表达式类 re;
    ASSERT_TRUE(re.创建(kAssetPattern, index));
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(re.取匹配数量(), 4499);  // the last object ends with "}}" instead of "},"
    EXPECT_EQ(re.取子匹配文本(4499, 1), "minecraft/sounds/mob/n4498.ogg");
    // Object i has the size 1000 + i, and match 4499 is object 4498.
    EXPECT_EQ(re.取子匹配文本(4499, 3), "5498");
    // No timing assertion here; the figure is recorded for the report (without the JIT and
    // the single UTF-8 check it runs for seconds instead of milliseconds).
    RecordProperty(
        "milliseconds",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

}  // namespace
