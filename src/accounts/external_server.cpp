#include "accounts/external_server.h"

#include <nlohmann/json.hpp>

#include "accounts/external_url.h"
#include "support/reply_headers.h"

namespace orv::accounts {
namespace {

using json = nlohmann::json;

constexpr std::string_view kLocationHeader = "X-Authlib-Injector-API-Location";
constexpr int kMaxRedirects = 5;

struct Answer {
    std::string url;  // where the answer finally came from
    int status = 0;   // 0: no answer
    std::string body;
    std::string headers;
};

// One GET, redirects followed here so that a relative API location resolves against the page
// that named it.
Answer fetch(std::string url, const auth::HTTP限制& limits) {
    for (int hop = 0;; ++hop) {
        auth::HTTP请求 request;
        request.网址 = url;
        request.禁止重定向 = true;
        request.附加协议头 = "Accept: application/json, text/html;q=0.9, */*;q=0.8";
        request.限制 = limits;
        Answer a{url, 0, auth::网络_HTTP请求(request), request.返回协议头};
        a.status = support::回复状态码(a.headers);
        auto location = support::回复字段值(a.headers, "Location");
        if (a.status < 300 || a.status >= 400 || !location || hop >= kMaxRedirects) return a;
        auto next = 外置_解析地址(url, *location);
        if (!next) return a;
        url = *next;
    }
}

std::string text_at(const json& doc, const char* a, const char* b = nullptr) {
    const json* v = &doc;
    for (const char* key : {a, b}) {
        if (key == nullptr) break;
        if (!v->is_object() || !v->contains(key)) return {};
        v = &(*v)[key];
    }
    return v->is_string() ? v->get<std::string>() : std::string();
}

std::string with_slash(std::string url) {
    if (url.empty() || url.back() != '/') url += '/';
    return url;
}

std::string failure(std::string_view address, std::string_view why) {
    return "无法从 " + std::string(address) + " 读取验证服务器的信息：" + std::string(why);
}

std::string reason(const Answer& a) {
    if (a.status == 0) return "服务器没有响应，请检查地址和网络连接。";
    if (a.status >= 400) return "服务器回答 HTTP " + std::to_string(a.status) + "。";
    return "这个地址给出的不是验证服务器的元数据（可能是一个网页），请填写皮肤站首页或其 API "
           "地址。";
}

}  // namespace

std::optional<外置服务器> 外置_解析元数据(std::string API根, std::string 文本) {
    json doc = json::parse(文本, nullptr, false);
    if (!doc.is_object() || !doc.contains("meta") || !doc["meta"].is_object()) return std::nullopt;
    外置服务器 s;
    s.API根 = with_slash(std::move(API根));
    s.服务器名称 = text_at(doc, "meta", "serverName");
    if (s.服务器名称.empty()) s.服务器名称 = 外置_主机名(s.API根);
    if (auto links = doc["meta"].find("links"); links != doc["meta"].end() && links->is_object()) {
        for (const auto& [name, value] : links->items())
            if (value.is_string()) s.链接.emplace_back(name, value.get<std::string>());
    }
    if (auto domains = doc.find("skinDomains"); domains != doc.end() && domains->is_array()) {
        for (const json& d : *domains)
            if (d.is_string() && !d.get<std::string>().empty()) s.皮肤域名.push_back(d);
    }
    s.签名公钥 = text_at(doc, "signaturePublickey");
    s.元数据 = std::move(文本);
    return s;
}

外置服务器结果 外置_读取服务器(std::string_view 地址, const auth::HTTP限制& 限制) {
    std::string address = 外置_补全地址(地址);
    if (!外置_可用地址(address))
        return {std::nullopt, failure(address, "这不是一个 http 或 https 网址。")};
    Answer first = fetch(address, 限制);
    Answer answer = first;
    // The site names its API root once; a second indication is not followed.
    if (auto named = support::回复字段值(first.headers, kLocationHeader)) {
        auto root = 外置_解析地址(first.url, *named);
        if (!root) return {std::nullopt, failure(address, "它指向的 API 地址无法使用。")};
        if (with_slash(*root) != with_slash(first.url)) answer = fetch(*root, 限制);
    }
    if (answer.status >= 200 && answer.status < 300) {
        if (auto s = 外置_解析元数据(answer.url, answer.body)) return {std::move(s), {}};
    }
    return {std::nullopt, failure(address, reason(answer))};
}

}  // namespace orv::accounts
