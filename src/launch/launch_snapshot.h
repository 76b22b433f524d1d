// What one launch reads and what it hands back. The owner (a window, the CLI's command) takes
// the snapshot on its own thread before the launch starts; the launch works on the copy only
// and returns what changed, which the owner applies to the shared state on its own thread.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "accounts/account.h"
#include "auth/http_request.h"
#include "launch/game_monitor.h"
#include "startup/java_runtime.h"
#include "support/endpoints.h"

namespace orv {
struct 共享状态;
}

namespace orv::launch {

enum class 账户种类 { 离线, 正版, 统一登录 };

struct 账户令牌 {
    std::string TokenA, TokenC, UUID;
    bool operator==(const 账户令牌&) const = default;
};

struct 启动快照 {
    std::string 版本;  // the entry selected in the version list
    bool 调试模式 = false;
    std::string 运行目录, 配置文件, 游戏目录;
    support::Endpoints 端点;
    Java信息 JAVA信息;
    std::string JAVA路径;               // as set; the launch switches its program for the mode
    std::vector<std::string> Java目录;  // the player's folders of extra Java installations
    std::string 最大内存;               // MB as decimal digits
    账户种类 账户 = 账户种类::离线;
    std::string 玩家名字, 正版密码, 统一登录ID, 统一登录地址;
    账户令牌 令牌;
    // The account list's selected account when it is of a kind the settings cannot hold: it
    // then plays instead of the settings' account (renewed first, see accounts/account_refresh).
    std::optional<accounts::账户> 列表账户;
    std::string 账户列表文件;
    std::string 账户列表提示;  // the list file was damaged or unreadable; for the player
    // The settings the launch reads.
    std::string 后置参数;  // the auto-join server (when ticked) in front of "后置参数"
    bool 隔离 = false;     // the version plays in its own folder
    std::string 游戏标题;
    std::optional<long> 上次进程ID;  // the shared state's 游戏进程ID
    auth::HTTP限制 网络限制;         // every log-in request
    std::string 启动辅助;            // the launch stub's jar; empty when it was not found
    std::chrono::milliseconds 轮询间隔{200};
};

// The snapshot of the shared state (settings already read) and the settings file for a launch
// of 版本.
启动快照 启动快照_取自(const 共享状态& 状态, std::string 版本, bool 调试模式);

// The post arguments as the settings file holds them: "后置参数", preceded by "autoserver" and
// a blank when "auto" is "真".
std::string 读后置参数(const std::string& 配置文件);

enum class 启动结局 {
    游戏已结束,  // the monitor ran (also after a failed start or a debug launch)
    失败,        // a message was shown and the start button reads "重新启动"
    已中止,      // the file check was aborted or the token check reset the window itself
    已停止,      // the owner asked the launch to stop; the window was left as it was
};

struct 按钮状态 {
    std::string 标题;
    bool 可用 = true;
    bool operator==(const 按钮状态&) const = default;
};

struct 启动结果 {
    启动结局 结局 = 启动结局::失败;
    监视结果 监视;
    std::string 当前版本;
    std::string JAVA路径;              // with the program switched for the mode
    std::optional<long> 游戏进程ID;    // set when this launch started a game (0: the start failed)
    std::optional<账户令牌> 令牌;      // renewed or dropped by the token check
    std::optional<按钮状态> 启动按钮;  // the start button's last state, when the launch set one
    std::vector<std::string> 消息;     // the texts of the message boxes shown, in order
    std::vector<std::string> 提示;     // the notes the launch went on after, in order
};

// Applies a finished launch to the shared state (on the owner's thread).
void 应用启动结果(共享状态& 状态, const 启动结果& 结果);

}  // namespace orv::launch
