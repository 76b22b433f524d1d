// Start-up's reading of the settings: fills the shared state from the settings file and the
// saved password, takes over the unified-login account, and fills first-run defaults.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "startup/shared_state.h"
#include "support/message_box.h"

namespace orv {

// The default maximum heap in MB for a Java of the given architecture ("x64" or anything else)
// on a machine with the given total memory in MB (0 when unknown).
std::string 默认内存(std::string_view 架构, uint64_t 总内存MB);

struct 启动设置结果 {
    bool 先显示设置窗口 = false;      // something essential is missing
    bool 启动服务器状态线程 = false;  // a unified-login server ID is set
};

// Whether first-run defaults go into the settings file (start-up, a real launch) or only into
// 状态 (a dry run, which must leave the run folder as it was).
enum class 首次默认值 { 写入文件, 仅内存 };

// A settings write that failed ("设置未能保存: 文件夹只读: /run"), for every face that writes.
信息框参数 设置未保存提示(std::string_view 原因);

// The settings window's refusal of a too-short player name; a launch without a name stops with it.
信息框参数 玩家名长度提示();

// 状态's folders and endpoints must be set. JAVA信息 is what Java discovery found; it is copied
// into 状态 (item 3 becomes "x86" when no Java was found). The "no Java" message, and the one
// saying that a settings file linked from outside the run folder is never written, go to 界面.
启动设置结果 启动_读取设置(共享状态& 状态, const std::array<std::string, 3>& JAVA信息,
                           uint64_t 总内存MB, 信息框接口& 界面,
                           首次默认值 保存 = 首次默认值::写入文件);

}  // namespace orv
