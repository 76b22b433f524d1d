/*
 * Checks the JSON document class through paths such as "a.b[0]", where dots separate members,
 * brackets index arrays and the empty path means the root. Reads turn values into text the way
 * JavaScript does, and give "", 0 or an empty list where nothing is found. Writes that cannot be
 * carried out leave the document as it was. Most cases sit in tables of path and expected result;
 * the setter tests instead run one document through a sequence, so their steps depend on order.
 */
#include "support/json_document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using orv::JSON文档类;
using orv::JSON类型;

// Uses EXPECT because ASSERT cannot return from a function with a result. After a failed parse the
// test goes on with the document as it is.
JSON文档类 parsed(std::string_view text) {
    JSON文档类 doc;
    EXPECT_TRUE(doc.解析(text)) << text;
    return doc;
}

TEST(JsonDocument, ParseAcceptsAnyValueButNull) {
    struct Case {
        std::string text;
        bool ok;
    };
    // White space around the value is accepted, but further text after it is not. The 600 unclosed
    // brackets must end in a plain refusal as well.
    const std::vector<Case> cases = {
        {"", false},         {"null", false},     {"[]", true},
        {"12", true},        {"\"x\"", true},     {"{\"a\":1}", true},
        {"{\"a\":1", false}, {"{a:1}", false},    {"{\"a\":1} x", false},
        {"alert(1)", false}, {" \r\n{}\t", true}, {std::string(600, '['), false},
    };
    for (const auto& c : cases) {
        JSON文档类 doc;
        EXPECT_EQ(doc.解析(c.text), c.ok) << c.text;
        if (!c.ok) {
            // After a refused text even the root reads as "", not as "{}".
            EXPECT_EQ(doc.取文本(), "") << c.text;
            EXPECT_EQ(doc.取属性("a"), "");
            EXPECT_EQ(doc.取成员数(""), 0);
            EXPECT_TRUE(doc.取属性名("").empty());
        }
    }
}

TEST(JsonDocument, ReadsMembersAsText) {
    auto doc = parsed(R"({"a":{"b":[10,"x"]},"n":25565,"f":0.5,"t":1e21,"s":1e-7,
        "third":0.1,"long":3.14159265358979,"neg":-2.50,"whole":3.0,"z":null,"e":[],
        "mix":[1,[2,3],{"k":1},null,"q"],"big":18446744073709551615,"yes":true})");
    struct Case {
        const char* path;
        const char* text;
    };
    // Numbers take their shortest form: 3.0 gives "3", -2.50 gives "-2.5" and 1e21 gives "1e+21".
    // Arrays join their elements with commas, so the nested [2,3] in "mix" flattens to "2,3" and
    // its null leaves nothing between two commas. The large integer keeps all its digits, where a
    // JavaScript number would round it. Malformed paths read as "", just like missing members.
    const std::vector<Case> cases = {
        {"a.b[0]", "10"},
        {"a.b[1]", "x"},
        {"a.b", "10,x"},
        {"a", "[object Object]"},
        {"a.c.d", ""},
        {"a.b[2]", ""},
        {"n", "25565"},
        {"f", "0.5"},
        {"t", "1e+21"},
        {"s", "1e-7"},
        {"third", "0.1"},
        {"long", "3.14159265358979"},
        {"neg", "-2.5"},
        {"whole", "3"},
        {"z", ""},
        {"z.q", ""},
        {"e", ""},
        {"mix", "1,2,3,[object Object],,q"},
        {"big", "18446744073709551615"},
        {"yes", "true"},
        {"", ""},
        {"a..b", ""},
        {"a.b[", ""},
        {"a.b[x]", ""},
        {"a.b[-1]", ""},
        {"a.b[0]x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(doc.取属性(c.path), c.text) << c.path;

    EXPECT_EQ(doc.取成员数("a.b"), 2);
    // An object counts 0 although it has a member; its names come from 取属性名.
    EXPECT_EQ(doc.取成员数("a"), 0);
    EXPECT_EQ(doc.取成员数("missing"), 0);
    EXPECT_TRUE(doc.属性是否存在("a.b"));
    EXPECT_FALSE(doc.属性是否存在("a.c"));
    // A member holding null is treated as absent.
    EXPECT_FALSE(doc.属性是否存在("z"));
    EXPECT_EQ(doc.取数值属性("n"), 25565);
    EXPECT_EQ(doc.取数值属性("f"), 0.5);
    // Text that is no number reads as 0.
    EXPECT_EQ(doc.取数值属性("a.b[1]"), 0);
    EXPECT_EQ(doc.取属性JSON("a"), R"({"b":[10,"x"]})");
    // With true the value comes back as JSON, so the string keeps its quotes.
    EXPECT_EQ(doc.取属性("a.b[1]", true), "\"x\"");
    EXPECT_EQ(doc.取属性JSON("a.c"), "");
}

TEST(JsonDocument, KindsAndNames) {
    auto doc = parsed(R"({"x":"s","y":2,"o":{},"l":[7,8],"b":false,"n":null,"c,d":1})");
    struct Case {
        const char* path;
        JSON类型 kind;
    };
    using enum JSON类型;
    // Objects and booleans share one kind, and a null member cannot be told from a missing one.
    for (const auto& c : std::vector<Case>{{"x", 文本},
                                           {"y", 数值},
                                           {"o", 其他},
                                           {"l", 数组},
                                           {"b", 其他},
                                           {"n", 无},
                                           {"gone", 无},
                                           {"", 其他}})
        EXPECT_EQ(doc.取属性类型(c.path), c.kind) << c.path;
    // A member name holding "," stays whole.
    EXPECT_EQ(doc.取属性名(""), (std::vector<std::string>{"x", "y", "o", "l", "b", "n", "c,d"}));
    EXPECT_TRUE(doc.取属性名("o").empty());
    // An array lists its indices as names.
    EXPECT_EQ(doc.取属性名("l"), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(doc.取属性名("x").empty());
    // A plain string counts as one member, yet has no names.
    EXPECT_EQ(doc.取成员数("x"), 1);
}

TEST(JsonDocument, RootArrayPaths) {
    auto doc = parsed(R"([{"n":"名字"},[1,2]])");
    EXPECT_EQ(doc.取属性("[0].n"), "名字");
    EXPECT_EQ(doc.取属性("[1][1]"), "2");
    EXPECT_EQ(doc.取成员数(""), 2);
    // The last argument selects JSON; without it the element is converted to text, as "1,2" below
    // shows.
    EXPECT_EQ(doc.取数组成员(0, "", true), R"({"n":"名字"})");
    EXPECT_EQ(doc.取数组成员(1, ""), "1,2");
    EXPECT_EQ(doc.取数组成员(2, ""), "");
    EXPECT_EQ(doc.取数组对象(0, "").取属性("n"), "名字");
    EXPECT_EQ(doc.取数组对象(5, "").取文本(), "");

    // Index 2 equals the length of the two-element root, so this appends; index 9 lies further out
    // and is ignored.
    doc.置数组成员(2, "{\"k\":1}", true);
    doc.置数组成员(0, "s");
    doc.置数组成员(9, "ignored");
    EXPECT_EQ(doc.取文本(), R"(["s",[1,2],{"k":1}])");
    // Later elements move down to close the gap, and an index past the end removes nothing.
    doc.删除数组成员(1);
    doc.删除数组成员(7);
    EXPECT_EQ(doc.取文本(), R"(["s",{"k":1}])");
}

TEST(JsonDocument, TextRoundTripsWithEscapes) {
    const std::string text = "他说:\"C:\\游戏\\\"\n\ttab\x01";
    JSON文档类 doc;
    doc.置文本属性("meta.serverName", text);
    EXPECT_EQ(doc.取属性("meta.serverName"), text);
    EXPECT_EQ(doc.取文本(), R"({"meta":{"serverName":"他说:\"C:\\游戏\\\"\n\ttab\u0001"}})");

    JSON文档类 again;
    ASSERT_TRUE(again.解析(doc.取文本()));
    EXPECT_EQ(again.取属性("meta.serverName"), text);
}

TEST(JsonDocument, SettersCreateMissingStepsAndKeepOrder) {
    JSON文档类 doc;
    doc.置文本属性("z", "1");
    // Both missing steps, "a" and "b", are created as objects on the way to "c".
    doc.置数值属性("a.b.c", 3);
    doc.置数值属性("a.d", 0.25);
    doc.置JSON属性("flag", "true");
    doc.置JSON属性("list", "[1,{\"k\":null}]");
    doc.置JSON属性("bad", "{oops");    // not JSON: nothing changes
    doc.置文本属性("list[2]", "end");  // one past the end appends
    doc.置文本属性("list[9]", "no");   // further would leave holes: refused
    doc.置文本属性("z.deeper", "no");  // a string cannot hold members
    // An empty path is refused here; replacing the root takes 置根值.
    doc.置文本属性("", "no");
    // The refusal must not leave an empty "q" behind, which the full text below would show.
    doc.置文本属性("q[3]", "no");  // a fresh array can only take element 0
    EXPECT_EQ(doc.取文本(),
              R"({"z":"1","a":{"b":{"c":3},"d":0.25},"flag":true,"list":[1,{"k":null},"end"]})");

    doc.置文本属性("z", "替换");  // existing member keeps its place
    EXPECT_EQ(doc.取属性名("")[0], "z");
    EXPECT_EQ(doc.取属性("z"), "替换");
}

TEST(JsonDocument, AppendRootAndClear) {
    JSON文档类 doc;
    // The missing "args" is created as an array by the first append.
    doc.加入成员("a", "args");
    doc.加入成员("{\"x\":1}", "args", true);
    // Text that does not parse appends nothing.
    doc.加入成员("{bad", "args", true);
    EXPECT_EQ(doc.取属性JSON("args"), R"(["a",{"x":1}])");
    doc.置文本属性("s", "text");
    doc.加入成员("1", "s", true);  // not an array: replaced by one
    EXPECT_EQ(doc.取属性JSON("s"), "[1]");
    doc.加入成员("r", "");  // the root itself becomes an array
    EXPECT_EQ(doc.取文本(), R"(["r"])");

    // Both 无 and 其他 reset to an empty object; only 数组 gives an empty array.
    doc.清空(JSON类型::无);
    EXPECT_EQ(doc.取文本(), "{}");
    doc.清空(JSON类型::数组);
    EXPECT_EQ(doc.取文本(), "[]");
    doc.清空(JSON类型::文本);  // another kind leaves the document as it is
    EXPECT_EQ(doc.取文本(), "[]");
    doc.清空(JSON类型::其他);
    EXPECT_EQ(doc.取文本(), "{}");
    // Without the flag the text is stored as a string, hence the quotes in the result.
    doc.置根值("纯文本");
    EXPECT_EQ(doc.取文本(), "\"纯文本\"");
    doc.置根值("[true]", true);
    doc.置根值("[", true);  // bad JSON keeps the old root
    EXPECT_EQ(doc.取文本(), "[true]");
    doc.初始化文档();
    EXPECT_EQ(doc.取文本(), "{}");
}

TEST(JsonDocument, SubDocumentsAreDeepCopies) {
    auto doc = parsed(R"({"user":{"properties":[{"value":"v"}]}})");
    JSON文档类 user = doc.取对象("user");
    EXPECT_EQ(user.取属性("properties[0].value"), "v");
    user.置文本属性("properties[0].value", "changed");
    // The write to the extracted document must not reach the one it came from.
    EXPECT_EQ(doc.取属性("user.properties[0].value"), "v");

    JSON文档类 missing = doc.取对象("nobody");
    // A missing object gives a document without a root, which reads as "" where a cleared one
    // reads as "{}".
    EXPECT_EQ(missing.取文本(), "");
    EXPECT_EQ(missing.取属性("a"), "");
    EXPECT_EQ(missing.取成员数(""), 0);
    EXPECT_FALSE(missing.属性是否存在("a"));
    EXPECT_TRUE(missing.取属性名("").empty());
}

TEST(JsonDocument, InvalidUtf8NeitherFailsNorThrows) {
    JSON文档类 doc;
    ASSERT_TRUE(doc.解析("{\"d\":\"caf\xE9\"}"));  // Latin-1 byte in a descriptor
    // The lone byte comes back as U+FFFD, whose UTF-8 form is EF BF BD.
    EXPECT_EQ(doc.取属性("d"), "caf\xEF\xBF\xBD");
    doc.置文本属性("raw", "\xFF\xFE");
    // Each invalid byte is replaced separately, so two bytes give two replacement characters.
    EXPECT_EQ(doc.取属性JSON("raw"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(JsonDocument, FindGivesDirectAccess) {
    auto doc = parsed(R"({"libraries":[{"name":"a:b:1"}]})");
    ASSERT_NE(doc.查找("libraries[0].name"), nullptr);
    EXPECT_EQ(*doc.查找("libraries[0].name"), "a:b:1");
    EXPECT_EQ(doc.查找("libraries[1]"), nullptr);
    // Comparing addresses shows that the empty path yields the root itself and not a copy.
    EXPECT_EQ(doc.查找(""), &doc.根());
}

// A repeated member name keeps its first place and takes the last value, in small objects and
// in large ones alike.
TEST(JsonDocument, RepeatedNamesKeepTheirFirstPlace) {
    std::string large = "{";
    for (int i = 0; i < 100; ++i)
        large += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // This adds a second m5 and m99 to m0 to m99: 102 pairs, but 100 names. One repeat lies in the
    // middle and changes a number into an object, the other follows its first use by five members
    // at most.
    large += R"("m5":{"x":[1]},"m99":"last"})";
    struct Case {
        std::string text;
        std::string names;  // joined by ","
        std::string path, value;
    };
    const std::vector<Case> cases = {
        {R"({"a":1,"b":2,"a":3})", "a,b", "a", "3"},
        {R"({"a":{"x":1},"b":2,"a":"s"})", "a,b", "a", "s"},
        {R"({"a":"s","a":{"x":1}})", "a", "a.x", "1"},
        {R"({"o":{"k":1,"k":null},"p":0})", "o,p", "o.k", ""},
        {large, "", "m5.x", "1"},
        {large, "", "m99", "last"},
    };
    for (const auto& c : cases) {
        auto doc = parsed(c.text);
        EXPECT_EQ(doc.取属性(c.path), c.value) << c.text;
        // The large cases leave names empty and have their order checked after the loop.
        if (c.names.empty()) continue;
        std::string names;
        for (const auto& n : doc.取属性名("")) names += (names.empty() ? "" : ",") + n;
        EXPECT_EQ(names, c.names) << c.text;
    }
    auto doc = parsed(large);
    auto names = doc.取属性名("");
    ASSERT_EQ(names.size(), 100u);
    EXPECT_EQ(names[5], "m5");
    EXPECT_EQ(names[99], "m99");
    EXPECT_EQ(doc.取属性JSON("m5"), R"({"x":[1]})");
    // The neighbour of the replaced m5 must keep its own value.
    EXPECT_EQ(doc.取属性("m6"), "6");
}

// An asset index of 200,000 objects reads whole, in document order, with a repeated name
// replaced in place (the ordered objects once made this take minutes).
TEST(JsonDocument, LargeIndexReadsWholeAndInOrder) {
    constexpr int kObjects = 200'000;
    std::string text = "{\"objects\": {";
    for (int i = 0; i < kObjects; ++i)
        text += "\n \"sounds/s" + std::to_string(i) + "_ogg\": {\"hash\": \"h" + std::to_string(i) +
                "\", \"size\": " + std::to_string(i) + "},";
    // The loop leaves a trailing comma, so this repeated entry also completes the list: 200,001
    // pairs for 200,000 names.
    text += "\n \"sounds/s7_ogg\": {\"hash\": \"again\", \"size\": 1}}}";
    auto doc = parsed(text);
    auto names = doc.取属性名("objects");
    ASSERT_EQ(names.size(), static_cast<size_t>(kObjects));
    EXPECT_EQ(names.front(), "sounds/s0_ogg");
    // The repeat stood last in the text, but its name stays at index 7.
    EXPECT_EQ(names[7], "sounds/s7_ogg");
    EXPECT_EQ(names.back(), "sounds/s199999_ogg");
    EXPECT_EQ(doc.取属性("objects.sounds/s7_ogg.hash"), "again");
    // A slash belongs to the member name; a dot would start a new step, which is why "_ogg" works
    // here.
    EXPECT_EQ(doc.取属性("objects.sounds/s123456_ogg.hash"), "h123456");
    EXPECT_EQ(doc.取数值属性("objects.sounds/s199999_ogg.size"), 199999);
}

}  // namespace
