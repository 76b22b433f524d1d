// The OAuth 2.0 device authorization grant at the consumer tenant, and the refresh grant.
#include <algorithm>
#include <cstdlib>

#include "accounts/microsoft_steps.h"
#include "support/visible_text.h"

namespace orv::accounts {
namespace {

constexpr std::string_view kScope = "XboxLive.signin offline_access";
constexpr std::string_view kDeviceGrant = "urn:ietf:params:oauth:grant-type:device_code";
// A few lost polls in a row are a glitch of the network; more end the log-in.
constexpr int kPollFailuresAllowed = 3;

std::chrono::seconds seconds_at(const ServiceReply& reply, std::string_view key,
                                std::chrono::seconds fallback) {
    const nlohmann::json& v = json_member(reply.document, key);
    long long n = v.is_number_integer() ? v.get<long long>() : 0;
    if (v.is_string()) n = std::atoll(v.get<std::string>().c_str());
    return n > 0 ? std::chrono::seconds(std::min(n, 24LL * 3600)) : fallback;
}

struct DeviceAuthorization {
    DeviceCode code;
    std::string device_code;  // sent back with every poll; never shown
};

StepResult<DeviceAuthorization> request_code(const MicrosoftServices& s) {
    ServiceReply reply =
        post_form(s.login + "/oauth2/v2.0/devicecode",
                  {{"client_id", s.client_id}, {"scope", std::string(kScope)}}, s.limits);
    DeviceAuthorization a;
    a.device_code = reply.text("device_code");
    a.code.user_code = reply.text("user_code");
    a.code.verification_uri = reply.text("verification_uri");
    a.code.verification_uri_complete = reply.text("verification_uri_complete");
    if (!reply.success() || a.device_code.empty() || a.code.user_code.empty() ||
        a.code.verification_uri.empty()) {
        return {std::nullopt, reply_error(MicrosoftStep::device_code, reply, s.limits)};
    }
    a.code.expires_in = seconds_at(reply, "expires_in", a.code.expires_in);
    a.code.interval = seconds_at(reply, "interval", a.code.interval);
    return {std::move(a), {}};
}

MicrosoftError token_error(std::string_view error, std::string_view description) {
    if (error == "expired_token") {
        return step_error(MicrosoftStep::token, MicrosoftFailure::code_expired,
                          "登录代码已过期，请重新登录");
    }
    if (error == "authorization_declined") {
        return step_error(MicrosoftStep::token, MicrosoftFailure::declined,
                          "已在网页上拒绝了这次登录");
    }
    if (error == "invalid_client" || error == "unauthorized_client") {
        return step_error(MicrosoftStep::token, MicrosoftFailure::not_configured,
                          "微软登录不接受此版本的应用 ID（" + std::string(error) + "）");
    }
    std::string message = "微软账户的登录已失效，请重新登录";
    if (error != "invalid_grant" && !description.empty()) {
        message += "（" + 可见文本(description.substr(0, 200)) + "）";
    }
    return step_error(MicrosoftStep::token, MicrosoftFailure::refused, std::move(message));
}

StepResult<MicrosoftTokens> tokens_of(const ServiceReply& reply, const MicrosoftServices& s) {
    MicrosoftTokens t{reply.text("access_token"), reply.text("refresh_token")};
    if (reply.success() && !t.access_token.empty()) return {std::move(t), {}};
    if (!reply.unreachable() && !reply.text("error").empty()) {
        return {std::nullopt, token_error(reply.text("error"), reply.text("error_description"))};
    }
    return {std::nullopt, reply_error(MicrosoftStep::token, reply, s.limits)};
}

}  // namespace

const std::string& DeviceCode::scan_address() const {
    return verification_uri_complete.empty() ? verification_uri : verification_uri_complete;
}

StepResult<MicrosoftTokens> device_code_tokens(const MicrosoftServices& s,
                                               MicrosoftLoginPort& port) {
    auto authorization = request_code(s);
    if (!authorization.value) return {std::nullopt, authorization.error};
    const DeviceCode& code = authorization.value->code;
    port.show_code(code);
    std::chrono::seconds interval = code.interval;
    std::chrono::seconds waited{0};
    int failures = 0;
    const FormFields fields = {{"grant_type", std::string(kDeviceGrant)},
                               {"client_id", s.client_id},
                               {"device_code", authorization.value->device_code}};
    for (;;) {
        port.show_state("等待在网页上确认登录");
        if (!port.wait(interval, s.limits.停止)) {
            return {std::nullopt,
                    step_error(MicrosoftStep::token, MicrosoftFailure::stopped, "微软登录已取消")};
        }
        waited += interval;
        ServiceReply reply = post_form(s.login + "/oauth2/v2.0/token", fields, s.limits);
        const std::string error = reply.text("error");
        const bool pending = error == "authorization_pending" || error == "slow_down";
        const bool glitch = !pending && reply.unreachable() && !s.limits.停止.stop_requested() &&
                            failures < kPollFailuresAllowed;
        if (!pending && !glitch) return tokens_of(reply, s);
        failures = glitch ? failures + 1 : 0;
        if (error == "slow_down") interval += std::chrono::seconds(5);
        if (waited >= code.expires_in) return {std::nullopt, token_error("expired_token", {})};
    }
}

StepResult<MicrosoftTokens> refreshed_tokens(const MicrosoftServices& s,
                                             const std::string& refresh_token) {
    ServiceReply reply = post_form(s.login + "/oauth2/v2.0/token",
                                   {{"grant_type", "refresh_token"},
                                    {"client_id", s.client_id},
                                    {"refresh_token", refresh_token},
                                    {"scope", std::string(kScope)}},
                                   s.limits);
    auto tokens = tokens_of(reply, s);
    // A service that does not rotate the refresh token keeps the old one good.
    if (tokens.value && tokens.value->refresh_token.empty()) {
        tokens.value->refresh_token = refresh_token;
    }
    return tokens;
}

}  // namespace orv::accounts
