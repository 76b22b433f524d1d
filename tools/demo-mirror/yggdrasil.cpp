/*
 * Answers authentication requests for one demo account, turning an operation name and a JSON body
 * into a status and reply text. handle() parses the body, takes the lock and dispatches; the
 * operations then share tokens_, which maps each issued access token to its client token.
 * Authenticating adds an entry, refreshing swaps one for another, invalidating removes one, and
 * validating only looks.
 */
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
    // Without a client token the caller gets a generated one, and must read it from the reply if
    // it wants to send it later.
    if (client.empty()) client = new_token();
    const std::string access = new_token();
    tokens_[access] = client;
    Json reply = session(access, client, wants_user(request));
    reply["availableProfiles"] = Json::array({reply["selectedProfile"]});
    return {200, reply.dump()};
}

AuthReply AccountService::validate(const Json& request) {
    // With tokens_expire set even a known token fails here, yet refresh() ignores the flag and
    // still accepts it.
    if (account_.tokens_expire || !token_known(request)) return invalid_token();
    return {204, ""};
}

AuthReply AccountService::refresh(const Json& request) {
    if (!token_known(request)) return invalid_token();
    const std::string old_access = text_member(request, "accessToken");
    // Copy the client token before the erase destroys it. The lookup cannot insert a blank entry,
    // since token_known() has just found this key.
    const std::string client = tokens_[old_access];
    tokens_.erase(old_access);
    const std::string access = new_token();
    tokens_[access] = client;
    return {200, session(access, client, wants_user(request)).dump()};
}

AuthReply AccountService::invalidate(const Json& request) {
    // An unknown token or mismatched client token removes nothing, but the reply is 204 all the
    // same.
    if (token_known(request)) tokens_.erase(text_member(request, "accessToken"));
    return {204, ""};
}

// Known access token, and the client token (when given) is the one it was issued with.
bool AccountService::token_known(const Json& request) const {
    auto it = tokens_.find(text_member(request, "accessToken"));
    if (it == tokens_.end()) return false;
    const std::string client = text_member(request, "clientToken");
    return client.empty() || client == it->second;
}

AccountService::Json AccountService::session(const std::string& access, const std::string& client,
                                             bool with_user) const {
    Json reply = {
        {"accessToken", access},
        {"clientToken", client},
        {"selectedProfile", {{"id", account_.profile_id}, {"name", account_.profile_name}}}};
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
