// The drag-and-drop link of a skin site, and the forms of it that must not add a server.
#include <gtest/gtest.h>

#include "accounts/external_link.h"

namespace orv::accounts {
namespace {

TEST(ExternalLink, NamesThePercentEncodedAddress) {
    struct Case {
        std::string text;
        std::string address;
    };
    const Case cases[] = {
        {"authlib-injector:yggdrasil-server:https%3A%2F%2Fskin.example.com%2Fapi%2Fyggdrasil%2F",
         "https://skin.example.com/api/yggdrasil/"},
        {"AUTHLIB-INJECTOR:yggdrasil-server:http%3a%2f%2f127.0.0.1%3a8080%2f",
         "http://127.0.0.1:8080/"},
        {"authlib-injector:yggdrasil-server:https%3A%2F%2Fexample.com\r\n", "https://example.com"},
        {"authlib-injector:yggdrasil-server:https%3A%2F%2Fexample.com%2F%E7%9A%AE%E8%82%A4",
         "https://example.com/皮肤"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(外置_解析拖放链接(c.text).value_or("(refused)"), c.address);
    }
}

TEST(ExternalLink, RefusesHostileAndBrokenForms) {
    const std::string p = "authlib-injector:yggdrasil-server:";
    const std::string refused[] = {
        "https://example.com/",                              // not a link
        "authlib-injector:other:https%3A%2F%2Fexample.com",  // another kind of link
        p,                                                   // no address
        p + "javascript%3Aalert(1)",                         // another scheme
        p + "file%3A%2F%2F%2Fetc%2Fpasswd",
        p + "https%3A%2F%2Fuser%3Apass%40example.com%2F",  // credentials in it
        p + "https%3A%2F%2Fexample.com%40evil.test%2F",
        p + "https%3Aexample.com",                     // no "//"
        p + "https%3A%2F%2Fexa%0Ample.com",            // a line break inside
        p + "https%3A%2F%2Fexample.com%20%2Fx",        // a blank inside
        p + "https%3A%2F%2Fexample.com%00.evil.test",  // a zero byte
        p + "https%3A%2F%2Fexample.com%2",             // a cut escape
        p + "https%3A%2F%2Fexample.com%ZZ",
        p + "https%3A%2F%2F%2Fpath-only",                             // no host
        p + "https%3A%2F%2Fexample.com%2F" + std::string(3000, 'a'),  // too long to be real
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text.substr(0, 120));
        EXPECT_FALSE(外置_解析拖放链接(text));
    }
}

}  // namespace
}  // namespace orv::accounts
