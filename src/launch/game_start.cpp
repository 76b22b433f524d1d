#include "launch/game_start.h"

#include <charconv>
#include <string>

#include "launch/command_line.h"
#include "platform/process.h"
#include "startup/shared_state.h"

namespace orv::launch {

namespace {

启动目录 目录(const 共享状态& 状态) {
    return {状态.运行目录, 状态.游戏目录, &状态.端点};
}

游戏命令 转换(启动命令 c) {
    return {std::move(c.程序), std::move(c.参数), std::move(c.工作目录), std::move(c.appdata)};
}

}  // namespace

游戏命令 构建游戏命令(const 共享状态& 状态, const 游戏启动参数& p) {
    启动值 v;
    v.版本 = p.版本;
    v.Java路径 = p.Java路径;
    v.玩家名 = p.玩家名;
    v.访问令牌 = p.访问令牌;
    v.档案标识 = p.档案标识;
    v.用户属性 = p.用户属性;
    v.最大内存 = p.最大内存;
    v.额外JVM参数 = p.前置JVM参数;
    for (auto& t : 额外JVM参数(目录(状态))) v.额外JVM参数.push_back(t);
    v.隔离 = p.隔离;
    v.后置参数 = p.后置参数;
    return 转换(构建现代启动命令(目录(状态), v));
}

游戏命令 构建旧版命令(const 共享状态& 状态, const std::string& 玩家名,
                      const std::string& 附加参数) {
    return 转换(构建旧版启动命令(目录(状态), 玩家名, 附加参数, 状态.最大内存, 状态.JAVA路径));
}

std::string 启动游戏进程(const 游戏命令& 命令) {
    return 启动({命令.程序, 命令.参数, 命令.工作目录, 命令.appdata});
}

void 运行调试脚本(const std::string& 脚本, const std::string& 运行目录) {
    // The script's pause is for a terminal of its own, not the launcher's: stdin is emptied.
    // The path travels as $0, never as part of the command text. The outer shell only puts
    // the script in the background and ends at once, so waiting for it leaves no zombie
    // behind and the script itself belongs to init.
    std::string pid = platform::进程_启动(
        {"/bin/sh", {"-c", "/bin/sh \"$0\" </dev/null >/dev/null 2>&1 &", 脚本}, 运行目录, {}});
    long id = 0;
    std::from_chars(pid.data(), pid.data() + pid.size(), id);
    if (id > 0) platform::进程_等待(id);
}

}  // namespace orv::launch
