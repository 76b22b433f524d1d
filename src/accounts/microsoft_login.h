// Microsoft accounts: the device-code log-in at the identity platform's consumer tenant, then
// Xbox Live user authentication, XSTS for the game services, the game log-in, the licence
// check and the profile; and the renewal of the whole chain from the stored refresh token.
// Results and errors are values; nothing here shows anything itself (the port does).
#pragma once
#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "auth/http_request.h"
#include "support/endpoints.h"

namespace orv::accounts {

inline constexpr std::string_view 提示_未配置微软登录 = "此版本未配置微软登录（缺少应用 ID）";
inline constexpr std::string_view 提示_没有购买 = "此微软账户没有购买 Minecraft";

// The addresses and the application id the chain talks to, from the endpoints.
struct MicrosoftServices {
    std::string login;          // {microsoft-login}, e.g. ".../consumers"
    std::string user_auth;      // {xbox-user-auth}
    std::string xsts;           // {xbox-xsts}
    std::string game_services;  // {game-services}
    std::string client_id;      // {msa-client-id}; empty: the build has none
    auth::HTTP限制 limits;      // its stop token ends a request under way
};

MicrosoftServices microsoft_services(const support::Endpoints& endpoints);

// False when no application id is set: the log-in says 提示_未配置微软登录 and sends nothing.
bool microsoft_configured(const MicrosoftServices& services);

// What the service hands out for the player to type in on another device.
struct DeviceCode {
    std::string user_code;
    std::string verification_uri;
    std::string verification_uri_complete;  // the address with the code in it, when given
    std::chrono::seconds expires_in{900};
    std::chrono::seconds interval{5};

    // What a QR code should carry: the complete address when given, else the plain one.
    const std::string& scan_address() const;
};

struct MinecraftSkin {
    std::string id, state, url, variant;
};
struct MinecraftCape {
    std::string id, state, url, alias;
};

struct MicrosoftAccount {
    std::string access_token;  // the game services' token (the game's --accessToken)
    std::chrono::system_clock::time_point expires_at;
    std::string refresh_token;  // the Microsoft refresh token: renews the whole chain
    std::string xuid;           // empty when the XSTS reply names none
    std::string uhs;            // the user hash of the Xbox tokens
    std::string name;           // the game profile's name
    std::string uuid;           // its id, 32 hex digits
    std::vector<MinecraftSkin> skins;
    std::vector<MinecraftCape> capes;
    // The {microsoft-login} address that issued the refresh token: it is never sent elsewhere.
    std::string issuer;

    bool expired(std::chrono::system_clock::time_point now) const { return now >= expires_at; }
};

enum class MicrosoftStep {
    configuration,
    device_code,
    token,         // polling for the Microsoft token, or renewing it
    xbox_user,     // user.auth
    xsts,          // XSTS authorize
    game_login,    // login_with_xbox
    entitlements,  // the licence check
    profile,
};

enum class MicrosoftFailure {
    not_configured,
    unreachable,   // no answer, or a 5xx: the stored tokens stay good
    refused,       // the refresh token was turned down (invalid_grant): log in again
    code_expired,  // the code ran out before the player confirmed it
    declined,      // the player turned the request down
    xbox_refused,  // an XSTS error; xerr says which
    no_license,
    no_profile,  // owns the game but has not chosen a name yet
    stopped,
    bad_reply,  // an answer that is not what the service documents
};

struct MicrosoftError {
    MicrosoftStep step = MicrosoftStep::configuration;
    MicrosoftFailure failure = MicrosoftFailure::bad_reply;
    std::string message;  // for the player, Chinese
    long long xerr = 0;   // the XSTS error number, when there was one

    // A renewal that failed this way keeps the stored account: the service was not reached.
    bool keeps_token() const { return failure == MicrosoftFailure::unreachable; }
};

struct MicrosoftResult {
    std::optional<MicrosoftAccount> account;
    MicrosoftError error{};  // meaningful when account is empty
    // A renewal whose Microsoft step went through but a later step failed: the service's new
    // refresh token, to be stored in place of the old one (which it may have retired).
    std::string renewed_refresh_token{};

    bool ok() const { return account.has_value(); }
};

// What the log-in shows and how it waits; the CLI, the window and the tests implement it.
struct MicrosoftLoginPort {
    virtual ~MicrosoftLoginPort() = default;
    // The code arrived: show it, the address and a QR code of scan_address().
    virtual void show_code(const DeviceCode& code) = 0;
    // The state of the log-in in a few words ("等待确认", "正在登录 Xbox Live" ...).
    virtual void show_state(std::string_view text) = 0;
    // Waits, returning early (false) when stop is requested. Tests count the waits instead.
    virtual bool wait(std::chrono::seconds duration, std::stop_token stop) = 0;
};

// A wait on the stop token, for ports that really wait.
bool wait_or_stop(std::chrono::seconds duration, std::stop_token stop);

// The whole log-in. Blocking (network and the player's confirmation); services.limits.停止
// ends it at the next request or wait as MicrosoftFailure::stopped.
MicrosoftResult microsoft_login(const MicrosoftServices& services, MicrosoftLoginPort& port);

// Renews the whole chain from a stored refresh token: a new Microsoft token (and refresh
// token, when the service rotates it), new Xbox tokens, a new game token and the profile.
// An unreachable service keeps the stored account (error.keeps_token()); a refused refresh
// token asks the player to log in again.
MicrosoftResult microsoft_refresh(const MicrosoftServices& services,
                                  const std::string& refresh_token);

// Before a launch: the stored account as it is while its game token lives, else renewed as
// microsoft_refresh renews it. Nothing is sent when the account's issuer is not the current
// {microsoft-login} address: the player is asked to log in again (the stored account stays).
MicrosoftResult microsoft_renew_if_expired(const MicrosoftServices& services,
                                           const MicrosoftAccount& stored,
                                           std::chrono::system_clock::time_point now);

}  // namespace orv::accounts
