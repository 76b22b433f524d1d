/*
 * Assembles a launch command from a snapshot by passing checks in order: the version is installed,
 * its chain has no error, a Java is found. The first failure returns with 错误 set and the command
 * left empty. The legacy entry branches off after the first check, as its command needs neither a
 * chain nor a Java choice.
 */
#include "launch/launch_plan.h"

#include <algorithm>

#include "launch/chain_check.h"
#include "launch/java_choice.h"
#include "launch/java_download.h"
#include "launch/version_chain.h"
#include "launch/version_list.h"
#include "startup/java_runtime.h"

namespace orv::launch {

启动计划 构建启动计划(const 启动快照& s) {
    启动计划 plan;
    启动目录 dirs{s.运行目录, s.游戏目录, &s.端点};
    auto installed = 加入版本(s.游戏目录);
    if (s.版本.empty() ||
        std::find(installed.begin(), installed.end(), s.版本) == installed.end()) {
        plan.错误 = "版本不存在: " + s.版本;
        return plan;
    }
    if (s.版本 == 旧版名称) {
        const std::string& name = s.列表账户 ? s.列表账户->名称 : s.玩家名字;
        plan.命令 = 构建旧版启动命令(dirs, name, "", s.最大内存, JAVA_本机程序(s.JAVA路径));
        return plan;
    }
    // Parents not installed yet are the file check's to fetch.
    版本链 chain = 读版本链(s.游戏目录, s.版本);
    plan.错误 = 版本链错误(dirs, s.版本, chain, true);
    if (!plan.错误.empty()) return plan;
    Java选择 java = 选择链Java(chain, JAVA_本机程序(s.JAVA路径), s.游戏目录, s.Java目录);
    plan.错误 = java.错误;
    plan.提示 = java.提示;
    if (!plan.错误.empty()) return plan;
    启动值 v;
    v.版本 = s.版本;
    v.Java路径 = java.程序;
    v.玩家名 = s.玩家名字;
    v.访问令牌 = s.令牌.TokenA;
    v.档案标识 = s.令牌.UUID;
    // Runs after the settings' values are set, so a list account replaces name, token and UUID
    // together; without one, user type, xuid and client ID keep their defaults.
    if (const auto& a = s.列表账户) {
        v.玩家名 = a->名称;
        v.访问令牌 = a->访问令牌;
        v.档案标识 = a->UUID;
        v.用户类型 = accounts::用户类型(a->类别);
        v.xuid = a->xuid;
        v.客户端ID = a->客户端ID;
    }
    v.最大内存 = s.最大内存;
    v.额外JVM参数 = 额外JVM参数(dirs);
    v.隔离 = s.隔离;
    v.后置参数 = s.后置参数;
    文件检查器 check;
    plan.命令 = 构建现代启动命令(dirs, v, chain, check);
    return plan;
}

}  // namespace orv::launch
