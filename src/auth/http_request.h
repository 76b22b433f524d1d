// 网络_HTTP请求: the one full HTTP request of the program (libcurl easy, one handle per call,
// nothing kept between calls). GET or POST with the completed default headers, the whole reply
// body back, plus the reply's header block, its redirect target and the cookies it set.
#pragma once
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

#include "platform/curl_policy.h"

namespace orv::auth {

struct HTTP限制 {
    long 连接超时秒 = 10;
    // Nothing moving either way for this long ends the request.
    long 停滞超时秒 = 30;
    // The minimum-speed rule's span (less than platform::kMinimumSpeed bytes a second for this
    // long ends the request), and the whole exchange's deadline.
    long 最低速度时长秒 = platform::kMinimumSpeedTime.count();
    long 总超时秒 = std::chrono::seconds(platform::kMetadataDeadline).count();
    // A larger reply counts as failed (empty body): replies here are small JSON documents.
    size_t 最大回复字节 = 16u << 20;
    std::string CA证书文件;  // trusted in place of the system's store when set
    // A stop request ends the request at once, as a failed one (empty body): the window or
    // the launch that asked for it is going away.
    std::stop_token 停止;
};

// The parameters in the routine's order. Fields marked "out" are written only once the request
// could be opened; an address that cannot name a request leaves every field as it was.
struct HTTP请求 {
    std::string 网址;
    // 1 sends "POST", anything else "GET"; every value but 0 sends the body (2: GET with a body).
    int 方式 = 0;
    std::string 提交文本;  // the body, used when 字节集提交 is empty
    // in/out, given when it has a value: sent as a Cookie line, then replaced by the merge of
    // its old pairs with the ones the reply set.
    std::optional<std::string> Cookies;
    std::string 返回Cookies;  // out: pairs set by this reply, "a=1; b=2"
    std::string 附加协议头;   // in/out: extra header lines (CR LF); the defaults are appended
    std::string 重定向地址;   // out: the "Location:" value, else the whole raw header block
    bool 禁止重定向 = false;
    std::string 字节集提交;           // in/out: the body bytes; filled from 提交文本 when empty
    std::optional<std::string> 代理;  // "host:port", used for http:// addresses
    std::string 返回协议头;  // out: the raw reply header block, CR LF lines, status line first
    HTTP限制 限制;
};

// Blocking until the reply, a limit or a stop request. The reply body exactly as received; empty
// when the request failed (no connection, a time-out, a reply cut short or larger than the limit).
// No status code is returned: callers judge the body.
std::string 网络_HTTP请求(HTTP请求& 请求);

}  // namespace orv::auth
