// The plain URL reader: one HTTP GET, the whole body back, empty on any failure (no answer,
// a status other than 2xx, a time-out). Redirects are followed under the curl policy (never
// from https to http); TLS certificates verified.
#pragma once
#include <cstddef>
#include <stop_token>
#include <string>

#include "platform/curl_policy.h"

namespace orv::platform {

struct UrlReadOptions {
    // Defaults: 10 s to connect, the minimum-speed rule, the metadata deadline, up to 10
    // redirects, the environment's proxy.
    CurlPolicy policy;
    size_t max_bytes = 64u << 20;  // a larger body counts as a failure
    // A stop request ends the read within about a second, as a failure (a window that closes
    // must not wait for a stalled server).
    std::stop_token stop;
};

struct UrlReadResult {
    std::string body;
    // Empty on success; else the address and why it failed ("<address>: 传输过慢，已中止").
    std::string error;
};

UrlReadResult url_fetch(const std::string& url, const UrlReadOptions& options = {});

// The body alone, for callers that treat every failure alike.
std::string url_read(const std::string& url, const UrlReadOptions& options = {});

}  // namespace orv::platform
