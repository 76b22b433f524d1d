#include "startup/settings_file.h"

#include "startup/token_protection.h"
#include "support/ascii.h"
#include "support/profile_file.h"

namespace orv {
namespace {

// ASCII case folding with leading and trailing blanks ignored, as the profile file compares.
bool same_name(std::string_view a, std::string_view b) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    return ascii_equal_ignoring_case(trim(a), trim(b));
}

bool is_token_key(std::string_view 节, std::string_view 键) {
    return same_name(节, 节_统一登录) && (same_name(键, "TokenA") || same_name(键, "TokenC"));
}

// A clear value from an older file is still honoured; one that cannot be opened here (other
// machine or user, damaged) is as good as no token.
std::string opened(std::string_view 节, std::string_view 键, std::string value) {
    if (!is_token_key(节, 键) || !令牌_已保护(value)) return value;
    return 令牌_解除保护(value).value_or(std::string());
}

std::string sealed(std::string_view 节, std::string_view 键, std::string_view 值) {
    if (is_token_key(节, 键) && !值.empty()) return 令牌_保护(值);
    return std::string(值);
}

}  // namespace

配置会话::配置会话(const std::string& 配置文件) : session_(配置文件) {}

std::string 配置会话::读(std::string_view 节, std::string_view 键) const {
    return opened(节, 键, session_.read(节, 键));
}

std::string 配置会话::读存储值(std::string_view 节, std::string_view 键) const {
    return session_.read(节, 键);
}

bool 配置会话::写(std::string_view 节, std::string_view 键, std::string_view 值) {
    return session_.write(节, 键, sealed(节, 键, 值));
}

std::string 读配置(const std::string& 配置文件, std::string_view 节, std::string_view 键) {
    return opened(节, 键, support::profile_read(配置文件, 节, 键));
}

std::string 写配置(const std::string& 配置文件, std::string_view 节, std::string_view 键,
                   std::string_view 值) {
    std::string failure;
    support::profile_write(配置文件, 节, 键, sealed(节, 键, 值), &failure);
    return failure;
}

bool 配置_只读链接(const std::string& 配置文件) {
    return platform::profile_is_outside_link(配置文件);
}

}  // namespace orv
