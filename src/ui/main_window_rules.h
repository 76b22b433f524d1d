// The main window's decisions that need no widget: which version to preselect and what the update
// check concludes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::ui {

// The row to select for the last launched version: the last row whose text equals 版本
// exactly (rows counted from 0); -1 when none does, so the selection stays as it was.
int 预选版本(const std::vector<std::string>& 列表, std::string_view 版本);

// The leading decimal number of a text; 0 when the text does not begin with a digit.
long long 前导整数(std::string_view 文本);

// What one update check found and whether it asks the player.
struct 更新判定 {
    bool 有新版本 = false;
    std::string 标签;   // the text of `更新EX`
    bool 提问 = false;  // offer the release page
};

// The body of newver.ini as the settings file keeps it in "更新信息": one line (line breaks
// become blanks) without blanks at either end. The dismissed version is compared in this form,
// so a body ending in a line break stays dismissed.
std::string 更新信息形式(std::string_view 远端);

// 本地: the text of `版本号`; 远端: the body of newver.ini as it came (empty when the fetch
// failed); 更新信息: the version the player last said not to be reminded of; 手动: the player
// pressed `更新EX`.
更新判定 更新_判定(std::string_view 本地, std::string_view 远端, std::string_view 更新信息,
                   bool 手动);

}  // namespace orv::ui
