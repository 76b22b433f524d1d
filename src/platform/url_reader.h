// The plain URL reader: one HTTP GET, the whole body back, empty on any failure (no answer,
// a status other than 2xx, a time-out). Redirects are followed; TLS certificates verified.
#pragma once
#include <cstddef>
#include <string>

namespace orv::platform {

struct UrlReadOptions {
    long connect_timeout_s = 10;
    long stall_timeout_s = 30;     // aborts when less than 1 byte/s arrives for this long
    size_t max_bytes = 64u << 20;  // a larger body counts as a failure
};

std::string url_read(const std::string& url, const UrlReadOptions& options = {});

// Process-wide libcurl initialisation; called by every curl user before its first handle.
void ensure_curl_initialised();

}  // namespace orv::platform
