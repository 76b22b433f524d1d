#include "download/redirect.h"
#include "download/box.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/curl_policy.h"
#include "support/ascii.h"
#include "support/reply_headers.h"

namespace orv::download {

namespace {

struct HEAD回答 {
    long 状态 = 0;  // 0 when the request failed
    std::string 位置;
};

size_t 收头(char* data, size_t size, size_t count, void* user) {
    static_cast<support::回复协议头*>(user)->收行(std::string_view(data, size * count));
    return size * count;
}

// libcurl asks during the transfer (at least once a second) whether to go on.
int 停了(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

bool 发HEAD(const std::string& 地址, const platform::CurlPolicy& 策略, HEAD回答& 回答,
            std::string& 错误, const std::stop_token& 停止) {
    platform::ensure_curl_initialised();
    CURL* h = curl_easy_init();
    if (!h) {
        错误 = "无法创建网络请求对象。";
        return false;
    }
    support::回复协议头 头;
    platform::apply_curl_policy(h, 地址, 策略);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, 收头);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &头);
    if (停止.stop_possible()) {
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, 停了);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &停止);
    }
    if (curl_easy_perform(h) == CURLE_OK) {
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &回答.状态);
        回答.位置 = std::string(头.值("Location").value_or(""));
    }
    curl_easy_cleanup(h);
    // An https address is never sent on to a plain http one.
    if (platform::is_https(地址) && 回答.位置.starts_with("http") && !platform::is_https(回答.位置))
        回答.位置.clear();
    return true;
}

}  // namespace

platform::CurlPolicy 跳转查询策略() {
    platform::CurlPolicy p;
    p.connect_timeout = std::chrono::seconds(10);
    p.stall_timeout = {};
    p.total_timeout = std::chrono::seconds(25);
    p.follow_redirects = false;
    return p;
}

std::string 取跳转地址(const std::string& 地址, int 模式, const support::Endpoints& 端点,
                       信息框接口* 界面, const platform::CurlPolicy& 策略, std::stop_token 停止) {
    HEAD回答 回答;
    std::string 错误;
    if (!发HEAD(地址, 策略, 回答, 错误, 停止)) {
        if (界面) 界面->信息框(询问框("提示 :", 信息框图标::警告, 错误, {"确认"}));
        return {};
    }
    if (回答.状态 == 200 || 回答.状态 == 404) return 地址;
    const std::string& loc = 回答.位置;
    if (模式 == 1) return !loc.empty() && loc.compare(0, 4, "http") != 0 ? 端点.mirror + loc : loc;
    return loc.empty() ? 地址 : 端点.mirror + loc;
}

std::string 备用地址(std::string_view 地址, const support::Endpoints& 端点) {
    // The cut is at a path segment: "maven" inside a host name ("maven.fabricmc.net") would
    // turn the host into a path on {mirror-alt} that serves nothing.
    size_t scheme = 地址.find("://");
    size_t start = 0;
    if (scheme != std::string_view::npos) {
        start = 地址.find('/', scheme + 3);
        if (start++ == std::string_view::npos) return {};  // a host alone
    }
    for (;;) {
        size_t end = 地址.find('/', start);
        std::string_view segment =
            地址.substr(start, end == std::string_view::npos ? end : end - start);
        if (ascii_equal_ignoring_case(segment, "maven"))
            return 端点.mirror_alt + "/" + std::string(地址.substr(start));
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
}

}  // namespace orv::download
