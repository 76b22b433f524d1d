/*
 * Sets up a libcurl handle from a CurlPolicy and words the outcome of its transfer.
 * apply_curl_policy goes before the transfer and sets address, redirects, time limits, proxy and
 * certificate checks. curl_failure_reason goes after it, on the same handle and with the same
 * policy, since it reads the handle's timings and status and compares them with the policy's
 * limits.
 */
#include "platform/curl_policy.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace orv::platform {

void ensure_curl_initialised() {
    // Threads arriving together wait here until the one initialisation has finished, so none uses
    // libcurl half set up.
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
        // Whole seconds only: 1.5 s becomes 1, and 400 ms becomes 0 and is raised to 1. Zero in
        // either option would switch libcurl's low-speed rule off.
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(p.stall_timeout);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, p.min_speed));
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME,
                         std::max(1L, static_cast<long>(seconds.count())));
    }
    if (p.total_timeout.count() > 0)
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(p.total_timeout.count()));
}

void set_proxy(CURL* h, const std::string& url, const CurlPolicy& p) {
    // An unset proxy leaves libcurl to its own choice, including the environment variables. An
    // empty string turns proxies off altogether, which is also what an https url gets; a named
    // proxy serves plain http only.
    if (!p.proxy) return;
    std::string proxy = p.proxy->empty() || is_https(url) ? "" : "http://" + *p.proxy;
    curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
}

// A time-out is told apart by what had happened when it struck: no connection yet, the whole
// deadline used up, or else the minimum-speed rule.
std::string timeout_reason(CURL* h, const CurlPolicy& p) {
    curl_off_t connected = 0, total = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
    curl_easy_getinfo(h, CURLINFO_TOTAL_TIME_T, &total);
    if (connected == 0) return "连接超时";
    auto elapsed = std::chrono::microseconds(total);
    // The 100 ms allowance covers a transfer stopped just short of its limit: with 30 s, an end at
    // 29.95 s is "超时", one at 29.8 s is too slow.
    if (p.total_timeout.count() > 0 && elapsed + std::chrono::milliseconds(100) >= p.total_timeout)
        return "超时";
    return "传输过慢，已中止";
}

}  // namespace

std::string curl_failure_reason(CURL* h, CURLcode rc, const CurlPolicy& p) {
    switch (rc) {
        case CURLE_OK:
            break;
        case CURLE_OPERATION_TIMEDOUT:
            return timeout_reason(h, p);
        case CURLE_COULDNT_RESOLVE_HOST:
            return "找不到服务器";
        case CURLE_COULDNT_CONNECT:
            return "无法连接";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "证书校验失败";
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return "连接中断";
        default:
            return curl_easy_strerror(rc);
    }
    // Reached only on CURLE_OK, which libcurl also returns for HTTP errors. A 404, or a 302 that
    // was not followed, is reported here; an empty result means success.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) return "HTTP " + std::to_string(status);
    return {};
}

void apply_curl_policy(CURL* h, const std::string& url, const CurlPolicy& p) {
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    set_redirects(h, url, p);
    set_timeouts(h, p);
    set_proxy(h, url, p);
    if (!p.user_agent.empty()) curl_easy_setopt(h, CURLOPT_USERAGENT, p.user_agent.c_str());
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; VERIFYPEER alone checks only who issued it.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!p.ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, p.ca_file.c_str());
}

}  // namespace orv::platform
