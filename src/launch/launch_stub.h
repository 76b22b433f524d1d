// The game is started through a small stub of ours (src/launch/stub): on the command line stand
// only the JVM options and the stub's class; the real main class and every game argument, the
// access token among them, reach the stub through its standard input. A process's command line
// is readable by every local user for as long as it runs; its standard input is not.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "launch/command_line.h"

namespace orv::launch {

inline constexpr std::string_view 启动辅助主类 = "org.orv.launch.LaunchStub";
inline constexpr std::string_view 启动辅助文件名 = "orv-launch-stub.jar";

// The strings as the stub reads them: their number on a line, then each one's length in bytes
// on a line, its bytes and a newline. Text only, so a here-document can carry it.
std::string 参数帧(const std::vector<std::string>& 文本);

// A command as it is started through the stub.
struct 辅助启动 {
    std::string 程序;
    std::vector<std::string> 参数;  // the JVM options, the stub first on the class path, its class
    std::string 标准输入;           // 参数帧 of the main class and the game arguments
    std::string 工作目录;
    std::string appdata;
};

// `c` with its main class and game arguments moved into the stub's input; 辅助jar is put in
// front of the class path (a class path is given when the command had none).
辅助启动 经启动辅助(const 启动命令& c, const std::string& 辅助jar);

// Where the stub is looked for: beside the program, in the installed data folder
// (<prefix>/share/orvlauncher), and where the build put it.
std::vector<std::string> 启动辅助位置();
// The first of those that exists; empty when none does.
std::string 查找启动辅助();
// The message when it was not found: names where it was looked for.
std::string 缺少启动辅助提示();

// Starts the command through the stub; its process id, 0 when it did not start.
long 启动(const 启动命令& c, const std::string& 辅助jar);

// The command for people to read: every occurrence of each secret replaced by "********".
std::vector<std::string> 隐去秘密(std::vector<std::string> 参数,
                                  const std::vector<std::string>& 秘密);

}  // namespace orv::launch
