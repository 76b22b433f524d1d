#include "ui/main_window_rules.h"

#include <limits>

namespace orv::ui {

int 预选版本(const std::vector<std::string>& 列表, std::string_view 版本) {
    int 选中 = -1;
    for (size_t i = 0; i < 列表.size(); ++i)
        if (列表[i] == 版本) 选中 = static_cast<int>(i);
    return 选中;
}

long long 前导整数(std::string_view 文本) {
    // Below this limit 值 * 10 + 9 still fits in a long long.
    constexpr long long 上限 = std::numeric_limits<long long>::max() / 10 - 9;
    long long 值 = 0;
    for (char c : 文本) {
        if (c < '0' || c > '9') break;
        if (值 >= 上限) return 值;  // a number this long is newer than any we ship
        值 = 值 * 10 + (c - '0');
    }
    return 值;
}

std::string 更新信息形式(std::string_view 远端) {
    std::string 行(远端);
    for (char& c : 行)
        if (c == '\r' || c == '\n') c = ' ';
    const auto 首 = 行.find_first_not_of(" \t");
    if (首 == std::string::npos) return {};
    return 行.substr(首, 行.find_last_not_of(" \t") - 首 + 1);
}

更新判定 更新_判定(std::string_view 本地, std::string_view 远端, std::string_view 更新信息,
                   bool 手动) {
    更新判定 判定;
    // Nothing came back (no answer, an error status, a time-out): nothing is known either way.
    if (更新信息形式(远端).empty()) {
        判定.标签 = "检查更新失败";
        return 判定;
    }
    判定.有新版本 = 前导整数(本地) < 前导整数(远端);
    if (!判定.有新版本) {
        判定.标签 = "已是最新版本";
        return 判定;
    }
    判定.标签 = "发现新版本";
    判定.提问 = 更新信息 != 更新信息形式(远端) || 手动;
    return 判定;
}

}  // namespace orv::ui
