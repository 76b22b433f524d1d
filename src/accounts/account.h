// One account of the account list, of any kind. The kinds of the settings file (offline, the
// password log-in, the unified pass) are still driven by the settings keys; the list stores
// accounts of every kind and decides the launch only for the kinds the settings cannot hold.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orv::accounts {

enum class 账户类别 { 离线, 正版, 统一登录, 微软, 外置 };

// The stable English name of the kind, as the list file and `--json` write it.
std::string_view 类别名(账户类别 类别);
std::optional<账户类别> 类别_取自(std::string_view 名);
// What a player reads: "离线", "正版登陆", "统一通行证", "微软", "外置登录".
std::string_view 类别说明(账户类别 类别);
// The kinds the settings keys cannot hold: a selected account of such a kind decides the launch.
bool 新类别(账户类别 类别);
// The game's "--userType": "msa" for Microsoft, "mojang" for an external Yggdrasil server,
// "Legacy" for the settings' kinds as before.
std::string_view 用户类型(账户类别 类别);

struct 账户 {
    std::string 标识{};  // stable within the list; "settings-…" for the entries of the settings
    账户类别 类别 = 账户类别::离线;
    std::string 名称{};  // the player (profile) name
    std::string UUID{};  // the profile id, 32 hex digits without dashes
    // Secrets: protected in the file, never printed.
    std::string 访问令牌{};  // the game token (Microsoft) or the Yggdrasil access token
    std::string 客户端令牌{};
    std::string 刷新令牌{};  // Microsoft: renews the game token
    int64_t 令牌到期 = 0;    // seconds since 1970 (UTC) when the access token ends; 0: unknown
    std::string xuid{}, 客户端ID{};  // Microsoft: the Xbox user id and the application id
    std::string 签发地址{};          // Microsoft: the log-in address that issued the refresh token
    std::string 皮肤地址{};          // Microsoft: the active skin's address, for the head only
    std::string 登录名{};            // External: the e-mail or name the player logged in with
    // External: the API root that issued the tokens (they are sent nowhere else) and its name.
    std::string API根{}, 服务器名称{};
    bool 来自设置 = false;  // shown from the settings keys, not stored in the list
    nlohmann::ordered_json 其余 = nlohmann::ordered_json::object();  // members kept as read
    bool operator==(const 账户&) const = default;
};

}  // namespace orv::accounts
