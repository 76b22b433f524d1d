#include "download/redirect.h"
#include "download/box.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/url_reader.h"
#include "support/ascii.h"

namespace orv::download {

namespace {

struct HEAD回答 {
    long 状态 = 0;  // 0 when the request failed
    std::string 位置;
};

size_t 收头(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<HEAD回答*>(user);
    std::string_view line(data, size * count);
    constexpr std::string_view key = "location:";
    if (line.starts_with("HTTP/")) answer->位置.clear();
    if (line.size() > key.size() && ascii_starts_with_ignoring_case(line, key)) {
        std::string_view value = line.substr(key.size());
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() &&
               (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        answer->位置 = std::string(value);
    }
    return size * count;
}

// HEAD without following redirects; name resolution and connection within 10 s, the whole
// exchange (sending 10 s, receiving 5 s) within 25 s.
bool 发HEAD(const std::string& 地址, HEAD回答& 回答, std::string& 错误) {
    platform::ensure_curl_initialised();
    CURL* h = curl_easy_init();
    if (!h) {
        错误 = "无法创建网络请求对象。";
        return false;
    }
    curl_easy_setopt(h, CURLOPT_URL, 地址.c_str());
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 25000L);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, 收头);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &回答);
    if (curl_easy_perform(h) == CURLE_OK) {
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &回答.状态);
    } else {
        回答 = {};
    }
    curl_easy_cleanup(h);
    return true;
}

}  // namespace

std::string 取跳转地址(const std::string& 地址, int 模式, const platform::Endpoints& 端点,
                       信息框接口* 界面) {
    HEAD回答 回答;
    std::string 错误;
    if (!发HEAD(地址, 回答, 错误)) {
        if (界面) 界面->信息框(询问框("提示 :", 信息框图标::警告, 错误, {"确认"}));
        return {};
    }
    if (回答.状态 == 200 || 回答.状态 == 404) return 地址;
    const std::string& loc = 回答.位置;
    if (模式 == 1) return !loc.empty() && loc.compare(0, 4, "http") != 0 ? 端点.mirror + loc : loc;
    return loc.empty() ? 地址 : 端点.mirror + loc;
}

std::string 备用地址(std::string_view 地址, const platform::Endpoints& 端点) {
    size_t at = ascii_lower(地址).find("maven");
    if (at == std::string::npos) return {};
    return 端点.mirror_alt + "/" + std::string(地址.substr(at));
}

}  // namespace orv::download
