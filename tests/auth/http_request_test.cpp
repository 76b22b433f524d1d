/*
 * Runs the HTTP request routine against one-reply local servers and checks both sides: the bytes
 * that arrived and the fields the call wrote back into its request object. That object is input
 * and output at once, so later checks read completed headers, merged cookies and redirect target
 * from it. Failures show up as an empty return value, and the tests pin down which outputs each
 * kind of failure blanks or leaves alone. Timing tests use bounds well apart from the limits they
 * set.
 */
#include "auth/http_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stop_token>
#include <thread>

#include "auth/http_headers.h"
#include "raw_http_server.h"
#include "support/mock_auth_server.h"

namespace orv::auth {
namespace {

using test::header_lines;
using test::RawHttpServer;
using test::request_body;
using test::request_line;

// The server closes the socket after one reply, so the text announces that, and its length matches
// the five bytes of "hello".
constexpr const char* kOk =
    "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";

// Position of the first header line starting with the name, -1 when absent.
int position(const std::vector<std::string>& lines, const std::string& name) {
    // The colon is part of the match, so "Accept" does not find "Accept-Language". Case matters.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(name + ":")) return static_cast<int>(i);
    return -1;
}

TEST(HttpRequest, JsonPostSendsDefaultsInOrder) {
    RawHttpServer server(kOk);
    HTTP请求 r;
    r.网址 = server.url("/auth/x?y=1");
    r.方式 = 1;
    r.提交文本 = R"({"a":"中"})";
    r.附加协议头 = "Content-Type: application/json";
    EXPECT_EQ(网络_HTTP请求(r), "hello");

    ASSERT_EQ(server.requests().size(), 1u);
    // A copy is needed: requests() returns a temporary vector, and a reference into it would
    // dangle.
    const std::string raw = server.requests()[0];
    EXPECT_EQ(request_line(raw), "POST /auth/x?y=1 HTTP/1.1");
    EXPECT_EQ(request_body(raw), R"({"a":"中"})");
    auto lines = header_lines(raw);
    int type = position(lines, "Content-Type"), referer = position(lines, "Referer"),
        accept = position(lines, "Accept"), language = position(lines, "Accept-Language");
    // With type at least 0, the strict chain below also proves the other three positions are not
    // -1, so they can be used as indexes.
    ASSERT_GE(type, 0);
    EXPECT_LT(type, referer);
    EXPECT_LT(referer, accept);
    EXPECT_LT(accept, language);
    EXPECT_EQ(lines[referer], "Referer: " + r.网址);
    EXPECT_EQ(lines[accept], "Accept: */*");
    EXPECT_EQ(lines[language], "Accept-Language: zh-cn");
    EXPECT_EQ(lines[position(lines, "User-Agent")], "User-Agent: " + std::string(默认用户代理));
    EXPECT_EQ(lines[type], "Content-Type: application/json");
    // The caller's variable holds the completed header text; the body bytes were filled in.
    EXPECT_NE(r.附加协议头.find("Accept-Language: zh-cn"), std::string::npos);
    EXPECT_EQ(r.字节集提交, r.提交文本);
}

// Only 1 posts. Method 0 drops the body text, while other values such as 2 and 7 send a GET that
// still carries it.
TEST(HttpRequest, MethodDecidesVerbAndBody) {
    struct Case {
        int method;
        const char* verb;
        const char* body;
    } cases[] = {
        {0, "GET", ""}, {1, "POST", "payload"}, {2, "GET", "payload"}, {7, "GET", "payload"}};
    for (const auto& c : cases) {
        // A fresh server for each row keeps the request count at one and index 0 pointing at this
        // row's request.
        RawHttpServer server(kOk);
        HTTP请求 r;
        r.网址 = server.url("/m");
        r.方式 = c.method;
        r.提交文本 = "payload";
        网络_HTTP请求(r);
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(request_line(server.requests()[0]), std::string(c.verb) + " /m HTTP/1.1");
        EXPECT_EQ(request_body(server.requests()[0]), c.body) << c.method;
    }
}

TEST(HttpRequest, BodyBytesWinOverBodyText) {
    RawHttpServer server(kOk);
    HTTP请求 r;
    r.网址 = server.url("/");
    r.方式 = 1;
    r.提交文本 = "text";
    // The explicit length of 6 keeps the bytes after the embedded zero; a plain literal would stop
    // at "by". The text is ignored once bytes are set.
    r.字节集提交 = std::string("by\0tes", 6);
    网络_HTTP请求(r);
    EXPECT_EQ(request_body(server.requests()[0]), std::string("by\0tes", 6));
}

// Defaults fill only what the caller left out, so a custom agent replaces the standard one instead
// of travelling beside it.
TEST(HttpRequest, CallerAgentAndHeadersAreNotDoubled) {
    RawHttpServer server(kOk);
    HTTP请求 r;
    r.网址 = server.url("/");
    r.附加协议头 = "User-Agent: Probe/1\r\nAccept: text/plain";
    网络_HTTP请求(r);
    auto lines = header_lines(server.requests()[0]);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("User-Agent:"); }),
              1);
    EXPECT_EQ(lines[position(lines, "User-Agent")], "User-Agent: Probe/1");
    EXPECT_EQ(lines[position(lines, "Accept")], "Accept: text/plain");
}

TEST(HttpRequest, CookiesRedirectAndRawHeaders) {
    RawHttpServer server(
        "HTTP/1.1 302 Found\r\nLocation: http://elsewhere/next\r\nSet-Cookie: a=9; Path=/\r\n"
        "Set-Cookie: b=2; HttpOnly\r\nSet-Cookie: gone=deleted; Path=/\r\nContent-Length: 2\r\n"
        "Connection: close\r\n\r\nok");
    HTTP请求 r;
    r.网址 = server.url("/login");
    r.Cookies = "a=1; c=3; gone=1";
    // Keeps the 302 itself as the result; otherwise the call would go on to the Location address.
    r.禁止重定向 = true;
    EXPECT_EQ(网络_HTTP请求(r), "ok");
    EXPECT_EQ(r.重定向地址, "http://elsewhere/next");
    EXPECT_EQ(r.返回Cookies, "a=9;b=2;gone=deleted");  // space-free after the merge
    // Merging "a=9;b=2;gone=deleted" over "a=1; c=3; gone=1" replaces a, adds b, keeps c and drops
    // gone. The list is updated for the next request, while the one just sent still carried the
    // old values.
    EXPECT_EQ(*r.Cookies, "a=9; b=2; c=3");
    EXPECT_TRUE(r.返回协议头.starts_with("HTTP/1.1 302 Found\r\n"));
    auto lines = header_lines(server.requests()[0]);
    EXPECT_EQ(lines[position(lines, "Cookie")], "Cookie: a=1; c=3; gone=1");
}

// A non-empty redirect target therefore does not prove that the server redirected; callers have to
// look at its content.
TEST(HttpRequest, WithoutLocationTheRedirectTargetIsTheHeaderBlock) {
    RawHttpServer server(kOk);
    HTTP请求 r;
    r.网址 = server.url("/");
    网络_HTTP请求(r);
    EXPECT_EQ(r.重定向地址, r.返回协议头);
    EXPECT_TRUE(r.返回协议头.starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(r.返回Cookies, "");
}

// The padding makes the block too large to be read. All three header outputs go blank, even though
// Location and the cookie stand before the padding, yet the body still comes back.
TEST(HttpRequest, HeaderBlockOverTheBufferReadsBlank) {
    RawHttpServer server(
        "HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\nSet-Cookie: a=1\r\n"
        "X-Padding: " +
        std::string(6000, 'p') + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    HTTP请求 r;
    r.网址 = server.url("/");
    r.禁止重定向 = true;
    EXPECT_EQ(网络_HTTP请求(r), "ok");
    EXPECT_EQ(r.返回协议头, "");
    EXPECT_EQ(r.重定向地址, "");
    EXPECT_EQ(r.返回Cookies, "");
}

// Headers are completed before the connection fails, so Referer is filled in, while stale reply
// values from an earlier use are cleared.
TEST(HttpRequest, UnreachableServerCompletesHeadersAndBlanksOutputs) {
    HTTP请求 r;
    r.网址 = test::MockAuthServer::unreachable_base() + "/x";
    r.方式 = 1;
    r.提交文本 = "{}";
    r.返回协议头 = "old";
    r.重定向地址 = "old";
    r.返回Cookies = "old=1";
    EXPECT_EQ(网络_HTTP请求(r), "");
    EXPECT_NE(r.附加协议头.find("Referer: " + r.网址), std::string::npos);
    EXPECT_EQ(r.返回协议头, "");
    EXPECT_EQ(r.重定向地址, "");
    EXPECT_EQ(r.返回Cookies, "");
}

// The blank in the host stops the call before it touches the object: no default headers, no
// cleared outputs, and the body text is not copied into the bytes.
TEST(HttpRequest, AnAddressThatCannotBeOpenedChangesNoOutput) {
    HTTP请求 r;
    r.网址 = "http://bad host/";
    r.Cookies = "a=1";
    r.附加协议头 = "X: 1";
    r.返回协议头 = "old";
    r.重定向地址 = "old";
    r.返回Cookies = "old";
    r.方式 = 1;
    r.提交文本 = "body";
    EXPECT_EQ(网络_HTTP请求(r), "");
    EXPECT_EQ(r.附加协议头, "X: 1");
    EXPECT_EQ(*r.Cookies, "a=1");
    EXPECT_EQ(r.返回协议头, "old");
    EXPECT_EQ(r.重定向地址, "old");
    EXPECT_EQ(r.返回Cookies, "old");
    EXPECT_EQ(r.字节集提交, "");
}

// An empty reply makes the server hold the connection without a word. The limit is 2 seconds; the
// bound of 10 leaves room for a slow machine.
TEST(HttpRequest, SilentServerEndsAtTheStallTimeOut) {
    RawHttpServer server("");
    HTTP请求 r;
    r.网址 = server.url("/");
    r.限制.停滞超时秒 = 2;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(网络_HTTP请求(r), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The window or launch that asked is going away: the request ends at once, as a failed one,
// however long its stall limit.
TEST(HttpRequest, AStopRequestEndsASilentRequestAtOnce) {
    RawHttpServer server("");
    std::stop_source stop;
    HTTP请求 r;
    r.网址 = server.url("/");
    r.限制.停滞超时秒 = 30;
    r.限制.停止 = stop.get_token();
    // The task uses r by reference. The future is declared last and its destructor waits for the
    // task, so r, the stop source and the server outlive it even when the assertion below returns
    // early.
    auto reply = std::async(std::launch::async, [&] { return 网络_HTTP请求(r); });
    // Stopping before or after the request went out ends it the same way.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stop.request_stop();
    // Five seconds is far below the 30 second stall limit, so a ready future shows that the stop
    // ended the request.
    ASSERT_EQ(reply.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(reply.get(), "");
}

// A body of 4096 bytes against a limit of 1000 yields nothing at all, not the first 1000 bytes.
TEST(HttpRequest, ReplyOverTheLimitIsAFailure) {
    std::string body(4096, 'x');
    RawHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 4096\r\nConnection: close\r\n\r\n" +
                         body);
    HTTP请求 r;
    r.网址 = server.url("/");
    r.限制.最大回复字节 = 1000;
    EXPECT_EQ(网络_HTTP请求(r), "");
}

}  // namespace
}  // namespace orv::auth

namespace orv::auth {
namespace {

// The .invalid domain never resolves, so "hello" can only have come through the proxy. A proxy
// needs the absolute address in the request line, where a direct request sends just the path.
TEST(HttpRequest, ProxyCarriesPlainHttpRequests) {
    test::RawHttpServer proxy(kOk);
    HTTP请求 r;
    r.网址 = "http://example.invalid:8080/p?q=1";
    r.代理 = "127.0.0.1:" + std::to_string(proxy.port());
    EXPECT_EQ(网络_HTTP请求(r), "hello");
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(test::request_line(proxy.requests()[0]),
              "GET http://example.invalid:8080/p?q=1 HTTP/1.1");
}

TEST(HttpRequest, RedirectsAreFollowedUnlessForbidden) {
    test::RawHttpServer target(kOk);
    // The target must exist first, because its chosen port goes into this Location line.
    test::RawHttpServer start("HTTP/1.1 302 Found\r\nLocation: " + target.url("/there") +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    HTTP请求 r;
    r.网址 = start.url("/");
    EXPECT_EQ(网络_HTTP请求(r), "hello");
    EXPECT_TRUE(r.返回协议头.starts_with("HTTP/1.1 200 OK"));  // the final reply's block
    EXPECT_EQ(target.requests().size(), 1u);

    HTTP请求 stay;
    stay.网址 = start.url("/");
    stay.禁止重定向 = true;
    // Empty because the 302 has a zero-length body, not because the request failed.
    EXPECT_EQ(网络_HTTP请求(stay), "");
    EXPECT_EQ(stay.重定向地址, target.url("/there"));
    // Still one, from the first request: the forbidden redirect never reached the target.
    EXPECT_EQ(target.requests().size(), 1u);
}

}  // namespace
}  // namespace orv::auth
