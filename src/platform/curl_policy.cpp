/*
 * Turns a CurlPolicy into options on one libcurl easy handle. apply_curl_policy sets the address,
 * then leaves redirects, time-outs and the proxy to helpers, two of which ask is_https whether the
 * address is encrypted. Library start-up is separate: ensure_curl_initialised has to run before
 * the handle is created.
 */
#include "platform/curl_policy.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace orv::platform {

void ensure_curl_initialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool is_https(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    return url.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

namespace {

void set_redirects(CURL* h, const std::string& url, const CurlPolicy& p) {
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // What an https request carries never goes out in the clear on a redirect.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, is_https(url) ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, p.follow_redirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, p.max_redirects);
}

void set_timeouts(CURL* h, const CurlPolicy& p) {
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(p.connect_timeout.count()));
    if (p.stall_timeout.count() > 0) {
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(p.stall_timeout);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // libcurl takes whole seconds here and 0 would switch the check off, so 400 ms, cut to 0,
        // is raised to 1.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME,
                         std::max(1L, static_cast<long>(seconds.count())));
    }
    if (p.total_timeout.count() > 0)
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(p.total_timeout.count()));
}

void set_proxy(CURL* h, const std::string& url, const CurlPolicy& p) {
    if (!p.proxy) return;
    std::string proxy = p.proxy->empty() || is_https(url) ? "" : "http://" + *p.proxy;
    curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
}

}  // namespace

void apply_curl_policy(CURL* h, const std::string& url, const CurlPolicy& p) {
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its time-outs, which does not mix with threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    set_redirects(h, url, p);
    set_timeouts(h, p);
    set_proxy(h, url, p);
    if (!p.user_agent.empty()) curl_easy_setopt(h, CURLOPT_USERAGENT, p.user_agent.c_str());
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!p.ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, p.ca_file.c_str());
}

}  // namespace orv::platform
