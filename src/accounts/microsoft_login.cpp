#include "accounts/microsoft_login.h"

#include <condition_variable>
#include <mutex>

#include "accounts/microsoft_steps.h"

namespace orv::accounts {
namespace {

MicrosoftResult failed(MicrosoftError error) {
    return {std::nullopt, std::move(error)};
}

// From a Microsoft token on: the Xbox tokens and the game account.
MicrosoftResult chain_from(const MicrosoftServices& s, const MicrosoftTokens& tokens,
                           MicrosoftLoginPort* port) {
    if (port) port->show_state("正在登录 Xbox Live");
    auto xbox = xbox_tokens(s, tokens.access_token);
    if (!xbox.value) return failed(xbox.error);
    if (port) port->show_state("正在读取 Minecraft 账户");
    auto game = game_account(s, *xbox.value);
    if (!game.value) return failed(game.error);
    game.value->refresh_token = tokens.refresh_token;
    game.value->issuer = s.login;
    return {std::move(game.value), {}};
}

MicrosoftResult not_configured() {
    return failed(step_error(MicrosoftStep::configuration, MicrosoftFailure::not_configured,
                             std::string(提示_未配置微软登录)));
}

}  // namespace

MicrosoftServices microsoft_services(const support::Endpoints& e) {
    MicrosoftServices s;
    s.login = e.microsoft_login;
    s.user_auth = e.xbox_user_auth;
    s.xsts = e.xbox_xsts;
    s.game_services = e.game_services;
    s.client_id = e.msa_client_id;
    return s;
}

bool microsoft_configured(const MicrosoftServices& services) {
    return !services.client_id.empty();
}

bool wait_or_stop(std::chrono::seconds duration, std::stop_token stop) {
    std::mutex m;
    std::condition_variable_any woken;
    std::unique_lock lock(m);
    return !woken.wait_for(lock, stop, duration, [] { return false; }) && !stop.stop_requested();
}

MicrosoftResult microsoft_login(const MicrosoftServices& services, MicrosoftLoginPort& port) {
    if (!microsoft_configured(services)) return not_configured();
    port.show_state("正在向微软请求登录代码");
    auto tokens = device_code_tokens(services, port);
    if (!tokens.value) return failed(tokens.error);
    if (tokens.value->refresh_token.empty()) {
        // Without it the account could never be renewed: offline_access was not granted.
        return failed(step_error(MicrosoftStep::token, MicrosoftFailure::bad_reply,
                                 "微软登录没有给出续期令牌，请重新登录"));
    }
    return chain_from(services, *tokens.value, &port);
}

MicrosoftResult microsoft_refresh(const MicrosoftServices& services,
                                  const std::string& refresh_token) {
    if (!microsoft_configured(services)) return not_configured();
    if (refresh_token.empty()) {
        return failed(step_error(MicrosoftStep::token, MicrosoftFailure::refused,
                                 "微软账户的登录已失效，请重新登录"));
    }
    auto tokens = refreshed_tokens(services, refresh_token);
    MicrosoftResult result =
        tokens.value ? chain_from(services, *tokens.value, nullptr) : failed(tokens.error);
    if (!result.ok() && tokens.value) result.renewed_refresh_token = tokens.value->refresh_token;
    if (!result.ok() && result.error.keeps_token()) {
        result.error.message += "；暂时沿用保存的令牌";
    }
    return result;
}

MicrosoftResult microsoft_renew_if_expired(const MicrosoftServices& services,
                                           const MicrosoftAccount& stored,
                                           std::chrono::system_clock::time_point now) {
    if (stored.issuer != services.login) {
        return failed(step_error(MicrosoftStep::token, MicrosoftFailure::refused,
                                 "此微软账户是在另一个登录地址登录的，请重新登录"));
    }
    if (!stored.expired(now)) return {stored, {}};
    return microsoft_refresh(services, stored.refresh_token);
}

}  // namespace orv::accounts
