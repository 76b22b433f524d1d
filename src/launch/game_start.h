// The game's command as an argument vector (each value one argument, so blanks and quotes in
// descriptor or account text stay inside it), and its start.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv {
struct 共享状态;
}

namespace orv::launch {

struct 游戏启动参数 {
    std::string 版本, Java路径, 玩家名, 访问令牌, 档案标识, 用户属性, 最大内存;
    std::vector<std::string> 前置JVM参数;  // in front of the fixed options (the agent)
    bool 隔离 = false;                     // the version's own game folder
    std::string 后置参数;                  // split as a command line, appended last
};

struct 游戏命令 {
    std::string 程序;
    std::vector<std::string> 参数;
    std::string 工作目录;  // the game folder
    std::string appdata;   // the game folder, as the game's "appdata"
};

游戏命令 构建游戏命令(const 共享状态& 状态, const 游戏启动参数& 参数);

// The legacy game in ".minecraft/bin"; 附加参数 is appended when not empty.
游戏命令 构建旧版命令(const 共享状态& 状态, const std::string& 玩家名, const std::string& 附加参数);

// The process id as decimal text, "0" when it could not be started.
std::string 启动游戏进程(const 游戏命令& 命令);

// Runs the debug script in the run folder without waiting (stdin not the terminal).
void 运行调试脚本(const std::string& 脚本, const std::string& 运行目录);

}  // namespace orv::launch
