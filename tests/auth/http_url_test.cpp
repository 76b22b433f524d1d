/*
 * Checks how an address is split into scheme, host, port and object name, which addresses are
 * refused, and how the parts join again. The table runs through one parameterized test; refusals
 * and joining have their own.
 */
#include "auth/http_url.h"

#include <gtest/gtest.h>

namespace orv::auth {
namespace {

struct UrlCase {
    const char* url;
    bool secure;
    const char* host;
    int port;
    const char* object;
};

class UrlSplit : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlSplit, HostPortAndObjectName) {
    const UrlCase& c = GetParam();
    auto parts = 网址_拆分(c.url);
    ASSERT_TRUE(parts) << c.url;
    EXPECT_EQ(parts->安全, c.secure) << c.url;
    EXPECT_EQ(parts->主机, c.host) << c.url;
    EXPECT_EQ(parts->端口, c.port) << c.url;
    EXPECT_EQ(parts->对象名, c.object) << c.url;
}

// Scheme and host ignore case and the host comes back in lower case, while path and query keep
// theirs. A missing scheme means http, a missing port 80 or 443, a missing path "/", and a
// fragment is dropped.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlSplit,
    testing::Values(UrlCase{"https://Auth.Example.com:8443/x?y=1", true, "auth.example.com", 8443,
                            "/x?y=1"},
                    UrlCase{"HTTPS://host/A/B", true, "host", 443, "/A/B"},
                    UrlCase{"http://host/Path/To?Q=AbC", false, "host", 80, "/Path/To?Q=AbC"},
                    UrlCase{"http://host", false, "host", 80, "/"},
                    UrlCase{"http://host:8080", false, "host", 8080, "/"},
                    UrlCase{"host.example/x", false, "host.example", 80, "/x"},
                    UrlCase{"http://127.0.0.1:1234/api/id/", false, "127.0.0.1", 1234, "/api/id/"},
                    UrlCase{"http://host?q=1", false, "host", 80, "/?q=1"},
                    UrlCase{"http://host/p#frag", false, "host", 80, "/p"}));

// Ports must lie within 1 to 65535. A line break in the path would otherwise begin a new header
// line.
TEST(UrlSplit, AddressesThatNameNoRequestAreRefused) {
    for (const char* url : {"", "http://", "http://host:70000/", "http://host:0/", "http://ho st/",
                            "http://host/a\r\nX: y", "http://user@host/"})
        EXPECT_FALSE(网址_拆分(url)) << url;
}

// The default port is written out, so the result can differ from the input.
TEST(UrlSplit, CombinedAddressCarriesSchemeAndPort) {
    auto parts = 网址_拆分("https://Host/x?y=1");
    ASSERT_TRUE(parts);
    EXPECT_EQ(网址_组合(*parts), "https://host:443/x?y=1");
}

}  // namespace
}  // namespace orv::auth
