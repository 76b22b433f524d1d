#include "launch/launch_plan.h"

#include <algorithm>

#include "launch/chain_check.h"
#include "launch/version_chain.h"
#include "launch/version_list.h"
#include "startup/java_runtime.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"

namespace orv::launch {

std::string 读后置参数(const std::string& 配置文件) {
    std::string post = 读配置(配置文件, 节_启动器, "后置参数");
    if (读配置(配置文件, 节_统一登录, "auto") != 真) return post;
    return 读配置(配置文件, 节_统一登录, "autoserver") + " " + post;
}

启动计划 构建离线启动计划(const 共享状态& 状态, const std::string& 版本) {
    启动计划 plan;
    启动目录 dirs{状态.运行目录, 状态.游戏目录, &状态.端点};
    auto installed = 加入版本(状态.游戏目录);
    if (版本.empty() || std::find(installed.begin(), installed.end(), 版本) == installed.end()) {
        plan.错误 = "版本不存在: " + 版本;
        return plan;
    }
    if (版本 == 旧版名称) {
        plan.命令 =
            构建旧版启动命令(dirs, 状态.玩家名字, "", 状态.最大内存, JAVA_本机程序(状态.JAVA路径));
        return plan;
    }
    // Parents not installed yet are the file check's to fetch.
    版本链 chain = 读版本链(状态.游戏目录, 版本);
    plan.错误 = 版本链错误(dirs, 版本, chain, true);
    if (!plan.错误.empty()) return plan;
    启动值 v;
    v.版本 = 版本;
    v.Java路径 = JAVA_本机程序(状态.JAVA路径);
    v.玩家名 = 状态.玩家名字;
    v.访问令牌 = 状态.TokenA;
    v.档案标识 = 状态.UUID;
    v.最大内存 = 状态.最大内存;
    v.额外JVM参数 = 额外JVM参数(dirs);
    v.隔离 = 读配置(状态.配置文件, 节_启动器, 版本) == 假;
    v.后置参数 = 读后置参数(状态.配置文件);
    文件检查器 check;
    plan.命令 = 构建现代启动命令(dirs, v, chain, check);
    return plan;
}

}  // namespace orv::launch
