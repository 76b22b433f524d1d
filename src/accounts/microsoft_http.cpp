#include "accounts/microsoft_http.h"

#include "support/reply_headers.h"
#include "support/url_segment.h"

namespace orv::accounts {
namespace {

ServiceReply exchange(auth::HTTP请求& request) {
    std::string body = auth::网络_HTTP请求(request);
    ServiceReply reply;
    reply.status = support::回复状态码(request.返回协议头);
    if (!body.empty()) reply.document = nlohmann::json::parse(body, nullptr, false);
    return reply;
}

auth::HTTP请求 request_to(const std::string& url, const auth::HTTP限制& limits,
                          std::string headers) {
    auth::HTTP请求 request;
    request.网址 = url;
    request.限制 = limits;
    request.附加协议头 = std::move(headers);
    return request;
}

}  // namespace

const nlohmann::json& json_member(const nlohmann::json& object, std::string_view key) {
    static const nlohmann::json null;
    if (!object.is_object()) return null;
    auto it = object.find(key);
    return it == object.end() ? null : *it;
}

std::string json_text(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& member = json_member(object, key);
    return member.is_string() ? member.get<std::string>() : std::string();
}

std::string ServiceReply::text(std::string_view key) const {
    return json_text(document, key);
}

ServiceReply post_form(const std::string& url, const FormFields& fields,
                       const auth::HTTP限制& limits) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += 网址_转义路径段(name) + "=" + 网址_转义路径段(value);
    }
    auto request = request_to(url, limits,
                              "Content-Type: application/x-www-form-urlencoded\r\n"
                              "Accept: application/json");
    request.方式 = 1;
    request.提交文本 = std::move(body);
    return exchange(request);
}

ServiceReply post_json(const std::string& url, const nlohmann::json& body,
                       const auth::HTTP限制& limits, const std::string& extra_headers) {
    std::string headers = "Content-Type: application/json\r\nAccept: application/json";
    if (!extra_headers.empty()) headers += "\r\n" + extra_headers;
    auto request = request_to(url, limits, std::move(headers));
    request.方式 = 1;
    request.提交文本 = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return exchange(request);
}

ServiceReply get_authorised(const std::string& url, const std::string& token,
                            const auth::HTTP限制& limits) {
    auto request =
        request_to(url, limits, "Authorization: Bearer " + token + "\r\nAccept: application/json");
    return exchange(request);
}

}  // namespace orv::accounts
