#include "auth/yggdrasil.h"

#include "auth/yggdrasil_exchange.h"
#include "startup/crash_stack.h"
#include "startup/shared_state.h"
#include "support/json_document.h"

namespace orv::auth {
namespace {

using json = nlohmann::ordered_json;

std::string endpoint(const 认证选项& 选项, std::string_view base, std::string_view official_path,
                     std::string_view unified_path) {
    if (base.empty()) return 选项.官方地址 + std::string(official_path);
    return std::string(base) + std::string(unified_path);
}

json token_request(std::string_view access, std::string_view client) {
    return json{{"accessToken", std::string(access)}, {"clientToken", std::string(client)}};
}

// Nothing when the reply is empty or not JSON.
std::optional<JSON文档类> parse_reply(const std::string& text) {
    JSON文档类 doc;
    if (text.empty() || !doc.解析(text)) return std::nullopt;
    return doc;
}

// A renewal that did not reach the service (no reply, a 5xx from it or a proxy) reads as no
// reply at all, whatever error page came with it.
std::optional<JSON文档类> parse_service_reply(const 认证回复& reply) {
    if (reply.无法连接()) return std::nullopt;
    return parse_reply(reply.正文);
}

// The message of an error reply; empty when the reply reports no error. A server that names
// an error without a message still fails: its error name is shown instead.
std::string mapped_error(const JSON文档类& reply) {
    std::string error = reply.取属性("error");
    std::string message = reply.取属性("errorMessage");
    if (error.empty() && message.empty()) return {};
    if (error == "ForbiddenOperationException") {
        if (message == "Invalid credentials. Account migrated, use e-mail as username.")
            return "无效的凭据，迁移账户请使用电子邮箱作为你的用户名。";
        if (message == "Invalid credentials. Invalid username or password.")
            return "无效的凭据，用户名或密码错误。";
    }
    return message.empty() ? error : message;
}

std::string json_text(const JSON文档类::值* v) {
    return v == nullptr ? "null" : v->dump(-1, ' ', false, json::error_handler_t::replace);
}

// The legacy property map of the first user property: {"name":["value"]}.
std::string user_properties(const JSON文档类& reply) {
    const JSON文档类::值* list = reply.查找("user.properties");
    if (list == nullptr || !list->is_array() || list->empty()) return {};
    const JSON文档类::值* name = reply.查找("user.properties[0].name");
    if (name == nullptr || !name->is_string()) return {};
    return "{" + json_text(name) + ":[" + json_text(reply.查找("user.properties[0].value")) + "]}";
}

// The official server's one selected profile; false when the reply names none.
bool read_selected_profile(const JSON文档类& reply, 角色档案表& 档案) {
    std::string name = reply.取属性("selectedProfile.name");
    if (name.empty()) return false;
    档案 = {{name, reply.取属性("selectedProfile.id"), reply.取属性("accessToken"),
             user_properties(reply)}};
    return true;
}

size_t array_size(const JSON文档类& reply, std::string_view path) {
    const JSON文档类::值* v = reply.查找(path);
    return v != nullptr && v->is_array() ? v->size() : 0;
}

// Profiles of a list member ("availableProfiles", "selectedProfile"), each with the given tokens.
角色档案表 read_profile_list(const JSON文档类& reply, const std::string& member,
                             const std::string& access, const std::string& client) {
    角色档案表 list;
    size_t count = array_size(reply, member);
    for (size_t i = 0; i < count; ++i) {
        std::string prefix = member + "[" + std::to_string(i) + "].";
        list.push_back(
            {reply.取属性(prefix + "name"), reply.取属性(prefix + "id"), access, client});
    }
    return list;
}

// A renewal names its profile as a list or, as most servers send it, as one object.
角色档案表 read_renewed_profiles(const JSON文档类& reply, const std::string& access,
                                 const std::string& client) {
    const JSON文档类::值* selected = reply.查找("selectedProfile");
    if (selected != nullptr && selected->is_object()) {
        if (reply.取属性("selectedProfile.id").empty()) return {};
        return {{reply.取属性("selectedProfile.name"), reply.取属性("selectedProfile.id"), access,
                 client}};
    }
    return read_profile_list(reply, "selectedProfile", access, client);
}

// validate and invalidate: an empty reply is success; only the two known errors carry their
// own message.
std::string token_call_result(const std::string& reply_text, std::string_view success) {
    if (reply_text.empty()) return std::string(success);
    auto reply = parse_reply(reply_text);
    if (!reply) return std::string(提示_网络错误);
    std::string error = reply->取属性("error");
    if (error == "ForbiddenOperationException" || error == "IllegalArgumentException") {
        std::string message = reply->取属性("errorMessage");
        return message.empty() ? error : message;
    }
    return std::string(提示_网络错误);
}

}  // namespace

bool 档案_可用(const 角色档案表& 档案) {
    if (档案.empty()) return false;
    const 角色档案& first = 档案.front();
    return !(first.名称.empty() && first.标识.empty() && first.访问令牌.empty());
}

认证选项 认证选项_取自(const 共享状态& 状态) {
    return {状态.端点.official_auth, {}};
}

std::string 认证_登录(const 认证选项& 选项, std::string_view 用户名, std::string_view 密码,
                      角色档案表& 档案, std::string_view 服务器基址) {
    ORV_例程("正版登录", "认证_登录");
    json request{{"agent", {{"name", "Minecraft"}, {"version", "1"}}},
                 {"username", std::string(用户名)},
                 {"password", std::string(密码)},
                 {"requestUser", "true"}};
    auto reply = parse_reply(
        认证_交换(endpoint(选项, 服务器基址, "/authenticate", "authenticate"), request, 选项.限制)
            .正文);
    if (!reply) return std::string(提示_网络错误);
    if (std::string error = mapped_error(*reply); !error.empty()) return error;
    if (服务器基址.empty()) {
        read_selected_profile(*reply, 档案);
        return {};
    }
    std::string access = reply->取属性("accessToken");
    角色档案表 profiles =
        read_profile_list(*reply, "availableProfiles", access, reply->取属性("clientToken"));
    if (profiles.empty()) return std::string(提示_用户未注册);
    // Profiles without a token to play them with: no usable log-in, and nothing to store.
    if (access.empty()) return std::string(提示_网络错误);
    档案 = std::move(profiles);
    return {};
}

std::string 认证_验证令牌(const 认证选项& 选项, std::string_view 访问令牌,
                          std::string_view 客户端令牌, std::string_view 服务器基址) {
    ORV_例程("正版登录", "认证_验证令牌");
    std::string url = endpoint(选项, 服务器基址, "/validate", "authserver/validate");
    认证回复 reply = 认证_交换(url, token_request(访问令牌, 客户端令牌), 选项.限制);
    // A service that cannot be reached never ends a valid log-in: the token counts as good.
    if (reply.无法连接()) return {};
    return token_call_result(reply.正文, "");
}

std::string 认证_刷新令牌(const 认证选项& 选项, std::string& 访问令牌, std::string& 客户端令牌,
                          std::string_view 服务器基址, 角色档案表& 档案, const 角色档案* 选定档案) {
    ORV_例程("正版登录", "认证_刷新令牌");
    std::string url = endpoint(选项, 服务器基址, "/refresh", "authserver/refresh");
    json request = token_request(访问令牌, 客户端令牌);
    if (选定档案 != nullptr)
        request["selectedProfile"] = {{"id", 选定档案->标识}, {"name", 选定档案->名称}};
    auto reply = parse_service_reply(认证_交换(url, request, 选项.限制));
    if (!reply) return std::string(提示_网络错误);
    if (std::string error = mapped_error(*reply); !error.empty()) return error;
    if (服务器基址.empty()) {
        read_selected_profile(*reply, 档案);
        return {};
    }
    访问令牌 = reply->取属性("accessToken");
    客户端令牌 = reply->取属性("clientToken");
    // A renewal without a new access token renews nothing: the launch would go on with an
    // empty token and store it.
    角色档案表 renewed = read_renewed_profiles(*reply, 访问令牌, 客户端令牌);
    if (renewed.empty() || 访问令牌.empty()) return std::string(提示_延长令牌失败);
    档案 = std::move(renewed);
    return {};
}

std::string 认证_注销令牌(const 认证选项& 选项, std::string_view 访问令牌,
                          std::string_view 客户端令牌, std::string_view 服务器基址) {
    ORV_例程("正版登录", "认证_注销令牌");
    std::string url = endpoint(选项, 服务器基址, "/invalidate", "authserver/invalidate");
    return token_call_result(认证_交换(url, token_request(访问令牌, 客户端令牌), 选项.限制).正文,
                             提示_退出成功);
}

}  // namespace orv::auth
