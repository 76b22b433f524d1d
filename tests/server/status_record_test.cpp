// How a status reply fills the record, and the JSON tree's paths and kinds.
#include <gtest/gtest.h>

#include "server/json_tree.h"
#include "server/status_record.h"

namespace orv::test {
namespace {

using server::服务器状态信息;

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so can't stand in a
// function that returns a record. After a failed fill the caller still gets the record and its own
// checks go on.
服务器状态信息 filled(const std::string& json) {
    服务器状态信息 record;
    EXPECT_TRUE(server::填充状态信息(json, record)) << json;
    return record;
}

TEST(StatusRecord, DescriptionAsStringOrObjectWithExtraPieces) {
    // In the main text, "§" with a lower-case code is removed, and so are "?" and double quotes.
    // "§§cc" loses its inner "§c", and the "§c" this leaves behind stays. Extra pieces count only
    // as objects with a "text", so "plain" and the "bold" piece add nothing; they lose their
    // quotes but keep their colour codes.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"description":"§aHello§r World"})", "Hello World"},
        {R"({"description":{"text":"","extra":[{"text":"A"},{"color":"red","text":"§cB"}]}})",
         "A§cB"},  // codes inside extra pieces stay
        {R"({"description":{"text":"§lMo?td","extra":[{"text":"\"q\""},"plain",{"bold":true}]}})",
         "Motdq"},
        {R"({"description":"Is it up? Yes"})", "Is it up Yes"},
        {R"({"description":"§A upper-case codes stay, §§cc"})", "§A upper-case codes stay, §c"},
        {R"({"description":"say \"hi\""})", "say hi"},
        {R"({"description":{"extra":[{"text":"only extra"}]}})", "only extra"},
        {R"({"description":42})", ""},
        {R"({})", ""},
    };
    for (const auto& [json, description] : cases) {
        EXPECT_EQ(filled(json).描述, description) << json;
    }
}

TEST(StatusRecord, NumbersVersionIconAndMods) {
    const std::string png_signature("\x89PNG\r\n\x1a\n", 8);
    // Numbers are stored as text without their fraction, so 100.9 reads "100". The icon holds the
    // decoded bytes, here the eight of the PNG signature, and not the base64 text.
    const auto record = filled(R"({"version":{"name":"1.20.4","protocol":765},
        "players":{"max":100.9,"online":7},
        "favicon":"data:image/png;base64,iVBORw0KGgo=",
        "modinfo":{"type":"FML","modList":[{"modid":"forge","version":"14.23"},
                                          {"modid":"jei","version":"4.16"}]}})");
    EXPECT_EQ(record.版本名, "1.20.4");
    EXPECT_EQ(record.协议版本, "765");
    EXPECT_EQ(record.最大人数, "100");
    EXPECT_EQ(record.在线人数, "7");
    EXPECT_EQ(record.图标, png_signature);
    // Stops the test on a wrong size, because the lines below index the list.
    ASSERT_EQ(record.模组列表.size(), 2u);
    EXPECT_EQ(record.模组列表[0].模组ID, "forge");
    EXPECT_EQ(record.模组列表[0].模组版本, "14.23");
    EXPECT_EQ(record.模组列表[1].模组ID, "jei");

    // A favicon without the base64 marker leaves the icon empty, as does one whose base64 can't be
    // decoded, checked at the end.
    const auto vanilla = filled(R"({"version":{"name":"x"},"favicon":"no marker","players":{}})");
    EXPECT_EQ(vanilla.在线人数, "0") << "a missing count reads 0";
    EXPECT_EQ(vanilla.最大人数, "0");
    EXPECT_EQ(vanilla.协议版本, "0");
    EXPECT_TRUE(vanilla.图标.empty());
    EXPECT_TRUE(vanilla.模组列表.empty());
    EXPECT_TRUE(filled(R"({"favicon":"data:image/png;base64,!!!"})").图标.empty());
}

TEST(StatusRecord, TextThatIsNoJsonFillsNothing) {
    服务器状态信息 record;
    record.版本名 = "kept";
    EXPECT_FALSE(server::填充状态信息("{\"version\":", record));
    EXPECT_FALSE(server::填充状态信息("", record));
    // This check stands before the last fill, which succeeds, so it sees the effect of the two
    // failed ones alone.
    EXPECT_EQ(record.版本名, "kept");
    EXPECT_TRUE(server::填充状态信息("{\"description\":\"bad \xff byte\"}", record))
        << "a stray byte does not lose the reply";
}

TEST(JsonTree, PathsEscapesAndValuesOfTheWrongKind) {
    // Keys that contain a dot, a bracket or a backslash need a backslash before that character in
    // a path. The C++ literal doubles it again, so "g\\\\h" is the path g\\h and finds the key
    // g\h.
    server::JSON树类 tree;
    ASSERT_TRUE(tree.解析(R"({"a":{"b":[10,{"c":"x"},2.75,-3.5,"s"]},"d.e":"dot","f[0]":"br",
        "g\\h":"back","big":18446744073709551615,"t":true,"o":{"z":1,"y":2,"x":3}})"));
    EXPECT_EQ(tree.取文本("a.b[1].c"), "x");
    EXPECT_EQ(tree.取文本("d\\.e"), "dot");
    EXPECT_EQ(tree.取文本("f\\[0\\]"), "br");
    EXPECT_EQ(tree.取文本("g\\\\h"), "back");
    EXPECT_EQ(tree.取整数("a.b[0]"), 10);
    // Fractions are cut towards zero: 2.75 gives 2 and -3.5 gives -3, not -4.
    EXPECT_EQ(tree.取整数("a.b[2]"), 2);
    EXPECT_EQ(tree.取整数("a.b[3]"), -3);
    EXPECT_EQ(tree.取整数("a.b[4]"), 0);
    // The value is 2^64 - 1, too large for a signed 64-bit integer, and is held at the maximum
    // instead of wrapping to -1.
    EXPECT_EQ(tree.取整数("big"), INT64_MAX);
    EXPECT_EQ(tree.取文本("a.b[0]"), "") << "a number is no text";
    EXPECT_EQ(tree.取文本("t"), "");
    EXPECT_EQ(tree.取成员数("a.b"), 5u);
    EXPECT_EQ(tree.取成员数("o"), 3u);
    EXPECT_EQ(tree.取成员数("t"), 0u);
    // Names come in document order, not sorted. An array has a member count but no names.
    EXPECT_EQ(tree.取成员名("o"), (std::vector<std::string>{"z", "y", "x"}));
    EXPECT_TRUE(tree.取成员名("a.b").empty());
    // Covers an index past the last element (4), a missing key, empty steps, a bad or unclosed
    // index, an index on the root object and a step into a boolean. All read as absent, with 0 as
    // the number.
    for (const char* nowhere : {"a.b[5]", "a.c", "a..b", "a.b[x]", "a.b[", "a.", "[0]", "t.u"}) {
        EXPECT_FALSE(tree.是否存在(nowhere)) << nowhere;
        EXPECT_EQ(tree.取整数(nowhere), 0) << nowhere;
    }
    // Parses into the tree that already holds a document, to show that a failure drops the old one
    // too.
    EXPECT_FALSE(tree.解析("not json"));
    EXPECT_FALSE(tree.是否存在("a")) << "a failed parse leaves no document";
}

}  // namespace
}  // namespace orv::test
