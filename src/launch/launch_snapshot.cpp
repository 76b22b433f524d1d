/*
 * Carries data both ways between the shared state and a launch. 启动快照_取自 combines the shared state,
 * the settings file and the account list into one independent copy, and 应用启动结果 later writes back
 * only what the launch changed.
 */
#include "launch/launch_snapshot.h"

#include "accounts/account_list.h"
#include "launch/launch_stub.h"
#include "startup/settings.h"
#include "startup/shared_state.h"

namespace orv::launch {

namespace {

账户种类 种类_取自(const 共享状态& 状态) {
    // The first test wins: when both login flags are set, the kind is 正版.
    if (状态.是否正版登陆) return 账户种类::正版;
    return 状态.统一登录启用 ? 账户种类::统一登录 : 账户种类::离线;
}

}  // namespace

std::string 读后置参数(const std::string& 配置文件) {
    设置 settings(配置文件);
    std::string post = settings.取(文本键::后置参数);
    if (!settings.取(开关键::自动进服)) return post;
    return settings.取(文本键::自动进服参数) + " " + post;
}

启动快照 启动快照_取自(const 共享状态& 状态, std::string 版本, bool 调试模式) {
    设置 settings(状态.配置文件);
    启动快照 s;
    // Has to precede the next line, which moves the version name away.
    s.隔离 = settings.版本隔离(版本);
    s.版本 = std::move(版本);
    s.调试模式 = 调试模式;
    s.运行目录 = 状态.运行目录;
    s.配置文件 = 状态.配置文件;
    s.游戏目录 = 状态.游戏目录;
    s.端点 = 状态.端点;
    s.JAVA信息 = 状态.JAVA信息;
    s.JAVA路径 = 状态.JAVA路径;
    s.Java目录 = JAVA_用户目录(settings.取(文本键::Java目录));
    s.最大内存 = 状态.最大内存;
    s.启动辅助 = 查找启动辅助();
    s.账户 = 种类_取自(状态);
    s.玩家名字 = 状态.玩家名字;
    s.正版密码 = 状态.正版密码;
    s.统一登录ID = 状态.统一登录ID;
    s.统一登录地址 = 状态.统一登录地址;
    s.令牌 = {状态.TokenA, 状态.TokenC, 状态.UUID};
    s.账户列表文件 = accounts::账户列表路径(状态.运行目录);
    // Read only: a dry run leaves the run folder as it was.
    auto list = accounts::账户列表_读取(s.账户列表文件, accounts::损坏时::留下);
    s.列表账户 = accounts::选定新类账户(list.文件);
    s.账户列表提示 = std::move(list.提示);
    s.后置参数 = 读后置参数(状态.配置文件);
    s.游戏标题 = settings.取(文本键::游戏标题);
    s.上次进程ID = 状态.游戏进程ID;
    return s;
}

void 应用启动结果(共享状态& 状态, const 启动结果& 结果) {
    if (!结果.当前版本.empty()) 状态.当前版本 = 结果.当前版本;
    if (!结果.JAVA路径.empty()) 状态.JAVA路径 = 结果.JAVA路径;
    // Tests presence, not value: a failed start's 0 is applied too, while a launch that started
    // nothing keeps the old id.
    if (结果.游戏进程ID) 状态.游戏进程ID = 结果.游戏进程ID;
    // The three values are replaced together, empty ones included, so a dropped token is cleared
    // here as well.
    if (结果.令牌) {
        状态.TokenA = 结果.令牌->TokenA;
        状态.TokenC = 结果.令牌->TokenC;
        状态.UUID = 结果.令牌->UUID;
    }
}

}  // namespace orv::launch
