#include "microsoft_service.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "demo_names.h"

namespace orv::demo {
namespace {

constexpr std::string_view kUhs = "2535400000000000";
constexpr std::string_view kXuid = "2535400123456789";

MicrosoftReply json_reply(int status, const nlohmann::json& doc) {
    return {status, doc.dump(), "application/json; charset=utf-8"};
}

MicrosoftReply oauth_error(std::string_view error, std::string_view description) {
    return json_reply(400, {{"error", error}, {"error_description", description}});
}

std::string field(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string path_after(std::string_view path, std::string_view prefix) {
    return path.starts_with(prefix) ? std::string(path.substr(prefix.size())) : std::string();
}

std::optional<long long> whole_number(const std::string& text, long long low, long long high) {
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return {};
    return n;
}

using SwitchSetter = std::function<bool(MicrosoftSwitches&, const std::string&)>;

SwitchSetter number_into(int MicrosoftSwitches::*field, int high) {
    return [field, high](MicrosoftSwitches& s, const std::string& v) {
        auto n = whole_number(v, 0, high);
        if (n) s.*field = static_cast<int>(*n);
        return n.has_value();
    };
}

SwitchSetter flag_into(bool MicrosoftSwitches::*field) {
    return [field](MicrosoftSwitches& s, const std::string& v) {
        if (v != "0" && v != "1") return false;
        s.*field = v == "1";
        return true;
    };
}

const std::map<std::string, SwitchSetter>& switch_setters() {
    static const std::map<std::string, SwitchSetter> setters = {
        {"pending-polls", number_into(&MicrosoftSwitches::pending_polls, 1000)},
        {"slow-down-polls", number_into(&MicrosoftSwitches::slow_down_polls, 1000)},
        {"game-token-seconds", number_into(&MicrosoftSwitches::game_token_seconds, 1 << 30)},
        {"no-license", flag_into(&MicrosoftSwitches::no_license)},
        {"refuse-refresh", flag_into(&MicrosoftSwitches::refuse_refresh)},
        {"complete-uri", flag_into(&MicrosoftSwitches::complete_uri)},
        {"interval",
         [](MicrosoftSwitches& s, const std::string& v) {
             auto n = whole_number(v, 1, 60);
             if (n) s.interval = static_cast<int>(*n);
             return n.has_value();
         }},
        {"poll-error",
         [](MicrosoftSwitches& s, const std::string& v) {
             s.poll_error = v;
             return true;
         }},
        {"xsts-error",
         [](MicrosoftSwitches& s, const std::string& v) {
             auto n = whole_number(v, 0, 1LL << 40);
             if (n) s.xsts_error = *n;
             return n.has_value();
         }},
    };
    return setters;
}

}  // namespace

bool apply_microsoft_switch(MicrosoftSwitches& switches, const std::string& name,
                            const std::string& value, std::string& error) {
    auto it = switch_setters().find(name);
    if (it == switch_setters().end()) {
        error = "unknown Microsoft switch: " + name;
        return false;
    }
    if (!it->second(switches, value)) {
        error = "bad value for the Microsoft switch " + name + ": " + value;
        return false;
    }
    return true;
}

const std::vector<std::string>& microsoft_switch_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, setter] : switch_setters()) all.push_back(name);
        return all;
    }();
    return names;
}

std::string bearer_token(std::string_view authorization) {
    constexpr std::string_view kBearer = "Bearer ";
    return authorization.starts_with(kBearer) ? std::string(authorization.substr(kBearer.size()))
                                              : std::string();
}

MicrosoftService::MicrosoftService(MicrosoftSwitches switches, std::string base_url)
    : base_url_(std::move(base_url)),
      switches_(std::move(switches)),
      random_(std::random_device{}()) {}

void MicrosoftService::set_switches(const MicrosoftSwitches& switches) {
    std::lock_guard lock(mutex_);
    switches_ = switches;
}

MicrosoftSwitches MicrosoftService::switches() const {
    std::lock_guard lock(mutex_);
    return switches_;
}

int MicrosoftService::token_requests() const {
    std::lock_guard lock(mutex_);
    return token_requests_;
}

MicrosoftReply MicrosoftService::handle(std::string_view method, const MicrosoftRequest& r) {
    const Json body = Json::parse(r.body, nullptr, false);
    const std::string login = path_after(r.path, kMicrosoftLoginPrefix);
    std::lock_guard lock(mutex_);
    if (method == "POST") {
        if (login == "/oauth2/v2.0/devicecode") {
            if (r.form.count("client_id") == 0 || r.form.at("client_id") != kDemoClientId)
                return oauth_error("invalid_client", "AADSTS700016: unknown application");
            return device_code();
        }
        if (login == "/oauth2/v2.0/token") return token(r.form);
        if (r.path == std::string(kXboxUserPrefix) + "/user/authenticate")
            return user_authenticate(body);
        if (r.path == std::string(kXboxXstsPrefix) + "/xsts/authorize") return xsts_authorize(body);
        if (r.path == std::string(kGameServicesPrefix) + "/authentication/login_with_xbox")
            return game_login(body);
    } else {
        if (r.path == std::string(kGameServicesPrefix) + "/entitlements/mcstore")
            return entitlements(r.authorization);
        if (r.path == std::string(kGameServicesPrefix) + "/minecraft/profile")
            return profile(r.authorization);
    }
    return {0, {}, {}};
}

std::string MicrosoftService::new_token(std::string_view kind) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token = std::string(kind) + "-";
    for (int i = 0; i < 32; ++i) token += kHex[random_() % 16];
    return token;
}

MicrosoftReply MicrosoftService::device_code() {
    static constexpr char kLetters[] = "BCDFGHJKLMNPQRSTVWXZ";
    std::string user_code;
    for (int i = 0; i < 8; ++i) user_code += kLetters[random_() % 20];
    const std::string code = new_token("device");
    devices_[code] = Device{};
    const std::string page = base_url_ + std::string(kMicrosoftLoginPrefix) + "/link";
    Json doc = {{"device_code", code},
                {"user_code", user_code},
                {"verification_uri", page},
                {"expires_in", 900},
                {"interval", switches_.interval},
                {"message", "To sign in, open " + page + " and enter the code " + user_code}};
    if (switches_.complete_uri) doc["verification_uri_complete"] = page + "?otc=" + user_code;
    return json_reply(200, doc);
}

MicrosoftReply MicrosoftService::token(const std::map<std::string, std::string>& form) {
    auto value = [&form](const char* key) {
        auto it = form.find(key);
        return it == form.end() ? std::string() : it->second;
    };
    ++token_requests_;
    if (value("client_id") != kDemoClientId) {
        return oauth_error("invalid_client", "AADSTS700016: unknown application");
    }
    const std::string grant = value("grant_type");
    if (grant == "urn:ietf:params:oauth:grant-type:device_code") return poll(value("device_code"));
    if (grant == "refresh_token") return refresh(value("refresh_token"));
    return oauth_error("unsupported_grant_type", "AADSTS70003: unsupported grant");
}

MicrosoftReply MicrosoftService::poll(const std::string& device_code) {
    auto it = devices_.find(device_code);
    if (it == devices_.end() || it->second.used) {
        return oauth_error("bad_verification_code", "AADSTS70019: unknown device code");
    }
    Device& d = it->second;
    ++d.polls;
    if (d.polls <= switches_.slow_down_polls) return oauth_error("slow_down", "poll slower");
    if (d.polls <= switches_.slow_down_polls + switches_.pending_polls) {
        return oauth_error("authorization_pending",
                           "AADSTS70016: the user has not yet entered the code");
    }
    if (!switches_.poll_error.empty()) return oauth_error(switches_.poll_error, "demo switch");
    d.used = true;
    return issue_microsoft_tokens();
}

MicrosoftReply MicrosoftService::refresh(const std::string& refresh_token) {
    if (switches_.refuse_refresh || refresh_tokens_.erase(refresh_token) == 0) {
        return oauth_error("invalid_grant", "AADSTS70000: the refresh token is not valid");
    }
    return issue_microsoft_tokens();
}

MicrosoftReply MicrosoftService::issue_microsoft_tokens() {
    const std::string access = new_token("msa");
    const std::string refresh = new_token("refresh");
    microsoft_tokens_.insert(access);
    refresh_tokens_.insert(refresh);
    return json_reply(200, {{"token_type", "Bearer"},
                            {"scope", "XboxLive.signin offline_access"},
                            {"expires_in", 3600},
                            {"access_token", access},
                            {"refresh_token", refresh}});
}

MicrosoftReply MicrosoftService::user_authenticate(const Json& request) {
    const Json& properties =
        request.is_object() ? request.value("Properties", Json::object()) : Json::object();
    const std::string ticket = properties.is_object() ? field(properties, "RpsTicket") : "";
    if (field(properties, "AuthMethod") != "RPS" || !ticket.starts_with("d=") ||
        microsoft_tokens_.count(ticket.substr(2)) == 0) {
        return {401, {}, "text/plain"};
    }
    const std::string token = new_token("xbl");
    user_tokens_.insert(token);
    return json_reply(200, {{"IssueInstant", "2026-01-01T00:00:00.0000000Z"},
                            {"NotAfter", "2026-01-15T00:00:00.0000000Z"},
                            {"Token", token},
                            {"DisplayClaims", {{"xui", {{{"uhs", kUhs}}}}}}});
}

MicrosoftReply MicrosoftService::xsts_authorize(const Json& request) {
    const Json properties =
        request.is_object() ? request.value("Properties", Json::object()) : Json::object();
    const Json users =
        properties.is_object() ? properties.value("UserTokens", Json::array()) : Json::array();
    const bool known = users.is_array() && users.size() == 1 && users[0].is_string() &&
                       user_tokens_.count(users[0].get<std::string>()) == 1;
    if (!known || field(request, "RelyingParty") != "rp://api.minecraftservices.com/") {
        return {401, {}, "text/plain"};
    }
    if (switches_.xsts_error != 0) {
        return json_reply(401, {{"Identity", "0"},
                                {"XErr", switches_.xsts_error},
                                {"Message", ""},
                                {"Redirect", base_url_ + "/xbox-help"}});
    }
    const std::string token = new_token("xsts");
    xsts_tokens_.insert(token);
    return json_reply(200, {{"IssueInstant", "2026-01-01T00:00:00.0000000Z"},
                            {"NotAfter", "2026-01-02T00:00:00.0000000Z"},
                            {"Token", token},
                            {"DisplayClaims", {{"xui", {{{"uhs", kUhs}, {"xid", kXuid}}}}}}});
}

MicrosoftReply MicrosoftService::game_login(const Json& request) {
    const std::string identity = field(request, "identityToken");
    const std::string prefix = "XBL3.0 x=" + std::string(kUhs) + ";";
    if (!identity.starts_with(prefix) || xsts_tokens_.count(identity.substr(prefix.size())) == 0) {
        return json_reply(401, {{"path", "/authentication/login_with_xbox"},
                                {"errorMessage", "Invalid identity token"}});
    }
    const std::string token = new_token("game");
    // A token announced as short-lived still serves the log-in's own next calls.
    game_tokens_[token] =
        Clock::now() + std::chrono::seconds(std::max(switches_.game_token_seconds, 60));
    return json_reply(200, {{"username", "00000000-0000-0000-0000-000000000000"},
                            {"roles", Json::array()},
                            {"access_token", token},
                            {"token_type", "Bearer"},
                            {"expires_in", switches_.game_token_seconds}});
}

bool MicrosoftService::game_token_valid(const std::string& authorization) const {
    auto it = game_tokens_.find(bearer_token(authorization));
    return it != game_tokens_.end() && Clock::now() < it->second;
}

MicrosoftReply MicrosoftService::entitlements(const std::string& authorization) {
    if (!game_token_valid(authorization)) return {401, {}, "text/plain"};
    Json items = Json::array();
    if (!switches_.no_license) {
        items.push_back({{"name", "product_minecraft"}, {"signature", "demo"}});
        items.push_back({{"name", "game_minecraft"}, {"signature", "demo"}});
    }
    return json_reply(200, {{"items", items}, {"signature", "demo"}, {"keyId", "1"}});
}

MicrosoftReply MicrosoftService::profile(const std::string& authorization) {
    if (!game_token_valid(authorization)) return {401, {}, "text/plain"};
    if (switches_.no_license) {
        return json_reply(404, {{"path", "/minecraft/profile"},
                                {"errorType", "NOT_FOUND"},
                                {"error", "NOT_FOUND"},
                                {"errorMessage",
                                 "The server has not found anything matching "
                                 "the request URI"}});
    }
    return json_reply(200, {{"id", kMicrosoftProfileId},
                            {"name", kMicrosoftProfileName},
                            {"skins",
                             {{{"id", "demo-skin"},
                               {"state", "ACTIVE"},
                               {"url", base_url_ + std::string(kDemoSkinPath)},
                               {"variant", "CLASSIC"}}}},
                            {"capes", Json::array()}});
}

}  // namespace orv::demo
