// The account list: "accounts.json" beside the settings, written as the settings are (whole,
// atomically, under the lock all processes share, owner-only). The settings keys keep driving
// the settings' own kinds: their account shows as an entry derived from the settings (never
// copied into the file), and the list's selection decides only for the kinds the settings
// cannot hold. A damaged file is kept aside under a new name and the list starts empty.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/account_file.h"

namespace orv {
class 设置;
}

namespace orv::accounts {

inline constexpr std::string_view 账户文件名 = "accounts.json";
inline constexpr std::string_view 设置账户前缀 = "settings-";

std::string 账户列表路径(const std::string& 运行目录);

struct 读取结果 {
    账户文件 文件;
    std::string 提示;  // for the player when the file was damaged or unreadable; else empty
};

enum class 损坏时 { 另存, 留下 };

// What the file holds now. A damaged file is moved aside (under the lock) before this returns,
// unless the caller must leave the run folder as it is (a launch's snapshot, a dry run): the
// next change or listing puts it aside then.
读取结果 账户列表_读取(const std::string& 文件, 损坏时 处理 = 损坏时::另存);

struct 修改结果 {
    std::string 错误;  // empty on success
    std::string 提示;  // as 读取结果::提示
    std::string 标识;  // the account the change was about
};

// Reads, changes and writes the file under one hold of its lock, so writers in any process
// lose nothing. `改` returns an error text to leave the file as it was; a change that changes
// nothing writes nothing.
修改结果 账户列表_修改(const std::string& 文件, const std::function<std::string(账户文件&)>& 改);

// The account the settings keys hold: the password log-in when "是否正版登陆" is on, the
// unified pass when "启用" is on, else offline with the player name (none without one).
std::vector<账户> 设置中的账户(const 设置& 设置);

struct 账户总表 {
    std::vector<账户> 账户表;  // the settings' entries first, then the stored ones
    std::string 当前;          // the id of the account a launch uses; empty: none
    std::string 提示;
};
账户总表 列出账户(const std::string& 文件, const 设置& 设置);

// The selected stored account when it is of a kind the settings cannot hold: it then decides
// the launch instead of the settings keys.
std::optional<账户> 选定新类账户(const 账户文件& 文件);

// Stores the account under a fresh id. A second offline account of the same name is refused;
// an account of another kind with the same profile (and server) replaces the stored one,
// keeping its id, since logging in again renews it.
修改结果 添加账户(const std::string& 文件, 账户 a);
// What a new log-in does: the account stored as 添加账户 stores it, then selected.
修改结果 添加并选定账户(const std::string& 文件, const 设置& 设置, 账户 a);
修改结果 删除账户(const std::string& 文件, const std::string& 标识);
// Selecting an entry of the settings' kinds clears the list's selection so the settings decide;
// a stored offline account is put into the settings keys (player name, both log-ins off).
修改结果 选定账户(const std::string& 文件, const 设置& 设置, const std::string& 标识);

// Whether a player name is one the settings window accepts; the refusal, or empty.
std::string 离线名称错误(std::string_view 名称);

}  // namespace orv::accounts
