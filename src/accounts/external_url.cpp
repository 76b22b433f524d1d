#include "accounts/external_url.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "support/ascii.h"

namespace orv::accounts {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

std::optional<std::string> part(CURLU* u, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(u, which, &text, 0) != CURLUE_OK) return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

// The parsed address when it is http or https; a lone name counts as no address.
Url parse(std::string_view address) {
    Url u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
        return nullptr;
    auto scheme = part(u.get(), CURLUPART_SCHEME);
    if (!scheme || (*scheme != "http" && *scheme != "https")) return nullptr;
    return u;
}

}  // namespace

std::optional<std::string> 外置_解析地址(std::string_view 基址, std::string_view 引用) {
    Url u = parse(基址);
    if (!u || 引用.empty() || 引用.find('\0') != std::string_view::npos) return std::nullopt;
    // An absolute reference must be usable as it stands: libcurl would mend some broken forms.
    if (引用.find("://") != std::string_view::npos && !外置_可用地址(引用)) return std::nullopt;
    // With a base set, libcurl resolves a relative reference against it.
    if (curl_url_set(u.get(), CURLUPART_URL, std::string(引用).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    auto url = part(u.get(), CURLUPART_URL);
    if (!url || !外置_可用地址(*url)) return std::nullopt;
    return url;
}

std::string 外置_主机名(std::string_view 地址) {
    Url u = parse(地址);
    if (!u) return {};
    return ascii_lower(part(u.get(), CURLUPART_HOST).value_or(""));
}

bool 外置_可用地址(std::string_view 地址) {
    // "https:///x" is read by some as the host "x", by others as no host at all.
    auto slashes = 地址.find("://");
    if (slashes == std::string_view::npos || 地址.substr(slashes + 3).starts_with('/') ||
        地址.substr(slashes + 3).starts_with('\\'))
        return false;
    Url u = parse(地址);
    if (!u || part(u.get(), CURLUPART_HOST).value_or("").empty()) return false;
    return !part(u.get(), CURLUPART_USER) && !part(u.get(), CURLUPART_PASSWORD);
}

std::string 外置_补全地址(std::string_view 地址) {
    std::string text(地址);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (text.find("://") == std::string::npos) text = "https://" + text;
    return text;
}

platform::UrlReadOptions 外置_读取选项(const auth::HTTP限制& 限制) {
    platform::UrlReadOptions options;
    options.policy.connect_timeout = std::chrono::seconds(限制.连接超时秒);
    options.policy.stall_timeout = std::chrono::seconds(限制.停滞超时秒);
    options.policy.ca_file = 限制.CA证书文件;
    options.stop = 限制.停止;
    return options;
}

}  // namespace orv::accounts
