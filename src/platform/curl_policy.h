// The one set of rules every libcurl handle of the program runs under: http and https only, an
// https request never redirected to http, connection and stall time-outs, the proxy rule, the
// user agent and certificate checks. Callers differ only in the parameters below.
#pragma once
#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>

namespace orv::platform {

struct CurlPolicy {
    std::chrono::milliseconds connect_timeout{10000};
    // Ends a transfer that moves less than 1 byte/s for this long; 0 turns the check off.
    std::chrono::milliseconds stall_timeout{30000};
    std::chrono::milliseconds total_timeout{0};  // the whole exchange; 0 = no limit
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

// Whether the address starts with "https://" (any letter case).
bool is_https(std::string_view url);

}  // namespace orv::platform
