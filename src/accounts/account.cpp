/*
 * Maps an account kind to its texts through one constant table, and finds the kind again from its
 * English name.
 */
#include "accounts/account.h"

#include <array>

namespace orv::accounts {

namespace {

struct 类别行 {
    账户类别 类别;
    std::string_view 名, 说明, 用户类型;
};

// The rows stand in the order of the enum's values, because 行 uses the value as the index: 微软 is
// 3, so it must be the fourth row.
constexpr std::array<类别行, 5> 类别表{{
    {账户类别::离线, "offline", "离线", "Legacy"},
    {账户类别::正版, "yggdrasil", "正版登陆", "Legacy"},
    {账户类别::统一登录, "unified", "统一通行证", "Legacy"},
    {账户类别::微软, "microsoft", "微软", "msa"},
    {账户类别::外置, "external", "外置登录", "mojang"},
}};

const 类别行& 行(账户类别 类别) {
    return 类别表[static_cast<size_t>(类别)];
}

}  // namespace

std::string_view 类别名(账户类别 类别) {
    return 行(类别).名;
}

std::optional<账户类别> 类别_取自(std::string_view 名) {
    for (const auto& r : 类别表)
        if (r.名 == 名) return r.类别;
    return std::nullopt;
}

std::string_view 类别说明(账户类别 类别) {
    return 行(类别).说明;
}

bool 新类别(账户类别 类别) {
    return 类别 == 账户类别::微软 || 类别 == 账户类别::外置;
}

std::string_view 用户类型(账户类别 类别) {
    return 行(类别).用户类型;
}

}  // namespace orv::accounts
