#include "yggdrasil.h"

#include <cstdio>

namespace orv::demo {
namespace {

using Json = nlohmann::ordered_json;

AuthReply error_reply(int status, std::string_view error, std::string_view message) {
    return {status, Json{{"error", error}, {"errorMessage", message}}.dump()};
}

AuthReply invalid_token() {
    return error_reply(403, "ForbiddenOperationException", "Invalid token.");
}

// A missing member and one of another type both give empty text, so a numeric password of 123 is
// rejected as absent credentials with 400, not as wrong ones with 403.
std::string text_member(const Json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// requestUser arrives as true or as the text "true".
bool wants_user(const Json& request) {
    auto it = request.find("requestUser");
    if (it == request.end()) return false;
    return (it->is_boolean() && it->get<bool>()) || (it->is_string() && *it == "true");
}

}  // namespace

AccountService::AccountService(DemoAccount account)
    : account_(std::move(account)), random_(std::random_device{}()) {}

AuthReply AccountService::handle(std::string_view operation, std::string_view body) {
    // The false argument turns off parse exceptions; malformed text yields a discarded value,
    // which the next check catches.
    Json request = Json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        return error_reply(400, "IllegalArgumentException", "The request is not a JSON object.");
    }
    // Held for the whole operation, because the private methods use tokens_ and random_ without
    // locking. Parsing touches only local data and stays outside.
    std::lock_guard lock(mutex_);
    if (operation == "authenticate") return authenticate(request);
    if (operation == "validate") return validate(request);
    if (operation == "refresh") return refresh(request);
    if (operation == "invalidate") return invalidate(request);
    return error_reply(404, "NotFoundException", "Not Found");
}

AuthReply AccountService::authenticate(const Json& request) {
    const std::string user = text_member(request, "username");
    const std::string password = text_member(request, "password");
    if (user.empty() || password.empty()) {
        return error_reply(400, "IllegalArgumentException", "Credentials are null.");
    }
    if (user != account_.user || password != account_.password) {
        return error_reply(403, "ForbiddenOperationException",
                           "Invalid credentials. Invalid username or password.");
    }
    std::string client = text_member(request, "clientToken");
    if (client.empty()) client = new_token();
    const std::string access = new_token();
    const Token& token = tokens_[access] = {client, account_.more_profiles.empty() ? 0 : -1};
    Json reply = session(access, token, wants_user(request));
    reply["availableProfiles"] = Json::array();
    for (const DemoProfile& p : profiles())
        reply["availableProfiles"].push_back({{"id", p.id}, {"name", p.name}});
    return {200, reply.dump()};
}

AuthReply AccountService::validate(const Json& request) {
    if (account_.tokens_expire || token_of(request) == nullptr) return invalid_token();
    return {204, ""};
}

AuthReply AccountService::refresh(const Json& request) {
    const Token* known = token_of(request);
    if (known == nullptr) return invalid_token();
    Token token = *known;
    auto selected = request.find("selectedProfile");
    if (selected != request.end()) {
        if (token.profile >= 0) {
            return error_reply(400, "IllegalArgumentException",
                               "Access token already has a profile assigned.");
        }
        const std::string id = selected->is_object() ? text_member(*selected, "id") : "";
        const auto all = profiles();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].id == id) token.profile = static_cast<int>(i);
        if (token.profile < 0) {
            return error_reply(403, "ForbiddenOperationException", "Invalid profile.");
        }
    }
    tokens_.erase(text_member(request, "accessToken"));
    const std::string access = new_token();
    tokens_[access] = token;
    return {200, session(access, token, wants_user(request)).dump()};
}

AuthReply AccountService::invalidate(const Json& request) {
    if (token_of(request) != nullptr) tokens_.erase(text_member(request, "accessToken"));
    return {204, ""};
}

// Known access token, and the client token (when given) is the one it was issued with.
const AccountService::Token* AccountService::token_of(const Json& request) const {
    auto it = tokens_.find(text_member(request, "accessToken"));
    if (it == tokens_.end()) return nullptr;
    const std::string client = text_member(request, "clientToken");
    return client.empty() || client == it->second.client ? &it->second : nullptr;
}

std::vector<DemoProfile> AccountService::profiles() const {
    std::vector<DemoProfile> all{{account_.profile_id, account_.profile_name}};
    all.insert(all.end(), account_.more_profiles.begin(), account_.more_profiles.end());
    return all;
}

AccountService::Json AccountService::session(const std::string& access, const Token& token,
                                             bool with_user) const {
    Json reply = {{"accessToken", access}, {"clientToken", token.client}};
    if (token.profile >= 0) {
        const DemoProfile p = profiles()[static_cast<size_t>(token.profile)];
        reply["selectedProfile"] = {{"id", p.id}, {"name", p.name}};
    }
    if (with_user) {
        reply["user"] = {
            {"id", account_.profile_id},
            {"properties", Json::array({{{"name", "preferredLanguage"}, {"value", "zh_CN"}}})}};
    }
    return reply;
}

std::string AccountService::new_token() {
    // Two 64-bit values at 16 zero-padded hex digits each, plus the terminator: 32 + 1. A value of
    // 255 prints as 00000000000000ff, so the length never varies.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                  static_cast<unsigned long long>(random_()));
    return text;
}

}  // namespace orv::demo
