#include "download/redirect.h"
#include "download/box.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/curl_policy.h"
#include "support/ascii.h"
#include "support/reply_headers.h"

namespace orv::download {

namespace {

struct HEAD回答 {
    long 状态 = 0;  // 0 when the request failed
    std::string 位置;
};

// One HEAD request of a batch: its handle and what has come back.
struct HEAD请求 {
    CURL* h = nullptr;
    support::回复协议头 头;
    HEAD回答 回答;
};

size_t 收头(char* data, size_t size, size_t count, void* user) {
    static_cast<support::回复协议头*>(user)->收行(std::string_view(data, size * count));
    return size * count;
}

// libcurl asks during the transfer (at least once a second) whether to go on.
int 停了(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

void 准备HEAD(HEAD请求& q, const std::string& 地址, const platform::CurlPolicy& 策略,
              const std::stop_token& 停止) {
    platform::apply_curl_policy(q.h, 地址, 策略);
    curl_easy_setopt(q.h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(q.h, CURLOPT_HEADERFUNCTION, 收头);
    curl_easy_setopt(q.h, CURLOPT_HEADERDATA, &q.头);
    if (停止.stop_possible()) {
        curl_easy_setopt(q.h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(q.h, CURLOPT_XFERINFOFUNCTION, 停了);
        curl_easy_setopt(q.h, CURLOPT_XFERINFODATA, &停止);
    }
}

void 读回答(HEAD请求& q, const std::string& 地址) {
    curl_easy_getinfo(q.h, CURLINFO_RESPONSE_CODE, &q.回答.状态);
    q.回答.位置 = std::string(q.头.值("Location").value_or(""));
    // An https address is never sent on to a plain http one.
    if (platform::is_https(地址) && q.回答.位置.starts_with("http") &&
        !platform::is_https(q.回答.位置))
        q.回答.位置.clear();
}

// Every request of the batch at once on one multi handle; the batch ends when the slowest
// request has answered or run out of its time-outs. False when no request could be made.
bool 发HEAD(const std::vector<std::string>& 地址表, const platform::CurlPolicy& 策略,
            std::vector<HEAD请求>& 请求表, const std::stop_token& 停止) {
    platform::ensure_curl_initialised();
    CURLM* multi = curl_multi_init();
    bool made = multi != nullptr;
    for (size_t i = 0; made && i < 地址表.size(); ++i) {
        made = (请求表[i].h = curl_easy_init()) != nullptr;
        if (made) {
            准备HEAD(请求表[i], 地址表[i], 策略, 停止);
            curl_multi_add_handle(multi, 请求表[i].h);
        }
    }
    for (int running = made ? 1 : 0; running > 0;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    int left = 0;
    while (CURLMsg* m = made ? curl_multi_info_read(multi, &left) : nullptr) {
        if (m->msg != CURLMSG_DONE || m->data.result != CURLE_OK) continue;
        for (size_t i = 0; i < 请求表.size(); ++i)
            if (请求表[i].h == m->easy_handle) 读回答(请求表[i], 地址表[i]);
    }
    for (HEAD请求& q : 请求表) {
        if (!q.h) continue;
        if (multi) curl_multi_remove_handle(multi, q.h);
        curl_easy_cleanup(q.h);
    }
    if (multi) curl_multi_cleanup(multi);
    return made;
}

std::string 结果(const std::string& 地址, int 模式, const HEAD回答& 回答,
                 const support::Endpoints& 端点) {
    if (回答.状态 == 200 || 回答.状态 == 404) return 地址;
    const std::string& loc = 回答.位置;
    if (模式 == 1) return !loc.empty() && loc.compare(0, 4, "http") != 0 ? 端点.mirror + loc : loc;
    return loc.empty() ? 地址 : 端点.mirror + loc;
}

}  // namespace

platform::CurlPolicy 跳转查询策略() {
    platform::CurlPolicy p;
    p.connect_timeout = std::chrono::seconds(5);
    p.stall_timeout = {};
    p.total_timeout = std::chrono::seconds(10);
    p.follow_redirects = false;
    return p;
}

std::vector<std::string> 取跳转地址表(const std::vector<std::string>& 地址表, int 模式,
                                      const support::Endpoints& 端点, 信息框接口* 界面,
                                      const platform::CurlPolicy& 策略, std::stop_token 停止) {
    std::vector<HEAD请求> 请求表(地址表.size());
    if (!发HEAD(地址表, 策略, 请求表, 停止)) {
        if (界面)
            界面->信息框(询问框("提示 :", 信息框图标::警告, "无法创建网络请求对象。", {"确认"}));
        return std::vector<std::string>(地址表.size());
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < 地址表.size(); ++i)
        out.push_back(结果(地址表[i], 模式, 请求表[i].回答, 端点));
    return out;
}

std::string 取跳转地址(const std::string& 地址, int 模式, const support::Endpoints& 端点,
                       信息框接口* 界面, const platform::CurlPolicy& 策略, std::stop_token 停止) {
    return 取跳转地址表({地址}, 模式, 端点, 界面, 策略, std::move(停止)).front();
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
