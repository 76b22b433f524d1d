// The one set of rules every libcurl handle of the program runs under: http and https only, an
// https request never redirected to http, connection and stall time-outs, the proxy rule, the
// user agent and certificate checks. Callers differ only in the parameters below.
#pragma once
#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>

namespace orv::platform {

// The download engine's minimum-speed rule, which every other request shares: a transfer that
// moves less than this many bytes a second for this long is ended as too slow.
inline constexpr long kMinimumSpeed = 1024;
inline constexpr std::chrono::seconds kMinimumSpeedTime{30};
// The whole exchange of a request for metadata (catalogues, profiles, indexes, replies):
// generous, so that only a server that never finishes reaches it.
inline constexpr std::chrono::minutes kMetadataDeadline{5};

struct CurlPolicy {
    std::chrono::milliseconds connect_timeout{10000};
    // Ends a transfer that moves less than min_speed bytes a second for stall_timeout (whole
    // seconds, at least one); a stall_timeout of 0 turns the check off.
    long min_speed = kMinimumSpeed;
    std::chrono::milliseconds stall_timeout{kMinimumSpeedTime};
    std::chrono::milliseconds total_timeout{kMetadataDeadline};  // the whole exchange; 0 = none
    bool follow_redirects = true;
    long max_redirects = 10;
    // Not set: the environment's proxy settings (http_proxy, no_proxy, ...). "": a direct
    // connection whatever the environment says. "host:port": that HTTP proxy, for http://
    // addresses only; https ones connect directly.
    std::optional<std::string> proxy;
    std::string user_agent;  // empty: no User-Agent line
    // A PEM bundle trusted in place of the system's certificate store; empty: the system's.
    // Certificates and host names are always checked.
    std::string ca_file;
};

// Process-wide libcurl initialisation; called by every curl user before its first handle.
void ensure_curl_initialised();

// Sets the address and the policy's options on an easy handle (libcurl copies every text, so
// neither argument needs to outlive the call).
void apply_curl_policy(CURL* easy, const std::string& url, const CurlPolicy& policy);

// Why a transfer on a handle set up by apply_curl_policy failed, in the player's words: the
// time-outs told apart ("连接超时", "传输过慢，已中止", "超时"), the common network failures
// ("无法连接", "找不到服务器", "证书校验失败", "连接中断"), an HTTP status other than 2xx as
// "HTTP <status>", otherwise libcurl's own text. Empty when it did not fail.
std::string curl_failure_reason(CURL* easy, CURLcode result, const CurlPolicy& policy);

// Whether the address starts with "https://" (any letter case).
bool is_https(std::string_view url);

}  // namespace orv::platform
