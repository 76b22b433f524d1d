#include "support/visible_text.h"

#include <gtest/gtest.h>

#include "support/path_rule.h"

namespace orv {
namespace {

using namespace std::string_literals;

// Names from the network with control characters are no names, and wherever they are shown
// their controls appear as escapes; plain text, non-ASCII text and backslashes stay as they are.
TEST(VisibleText, ControlsAreNoNamesAndShowAsEscapes) {
    const struct {
        std::string text;
        bool name;
        std::string shown;
    } cases[] = {
        {"1.20.1-forge-47.2.0", true, "1.20.1-forge-47.2.0"},
        {"整合包 v2", true, "整合包 v2"},
        {"fab\nfake", false, "fab\\nfake"},
        {"a\r\n", false, "a\\r\\n"},
        {"x\ty", false, "x\\ty"},
        {"id\0tail"s, false, "id\\0tail"},
        {"\x1b[2Jclear", false, "\\x1b[2Jclear"},
        {"del\x7f", false, "del\\x7f"},
        {"c1\xc2\x85next", false, "c1\\u0085next"},
        {"\xc2\x9b"
         "31m",
         false, "\\u009b31m"},
        {"\xc2\xa0nbsp", true, "\xc2\xa0nbsp"},  // U+00A0 is no control
        {"a\\b", false, "a\\b"},                 // no name (a separator elsewhere), shown as is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(可见文本(c.text));
        EXPECT_EQ(安全名称(c.text), c.name);
        EXPECT_EQ(安全相对路径("libraries/" + c.text + "/x.jar"), c.name);
        EXPECT_EQ(可见文本(c.text), c.shown);
    }
    EXPECT_EQ(可见文本("one\ntwo\tthree\x1b", "\n\t"), "one\ntwo\tthree\\x1b");
}

}  // namespace
}  // namespace orv
