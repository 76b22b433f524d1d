// The debug launch: instead of starting Java directly, the launcher writes "vrnlaunch.sh" into
// the run folder and runs it. The script sends the game's output to "调试日志.txt" beside it,
// waits for a key when a terminal is attached, and deletes itself. It holds the access token
// (in the stub's input, which a here-document hands to Java: never on a command line), so it is
// created owner-only (0700) and the log 0600. Neither is ever written through a link
// planted at its name: the script is renamed into place and the log is created anew.
#pragma once
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace orv::launch {

inline constexpr std::string_view 调试脚本名 = "vrnlaunch.sh";
inline constexpr std::string_view 调试日志名 = "调试日志.txt";

struct 调试启动命令 {
    std::string 程序;               // the Java executable
    std::vector<std::string> 参数;  // every argument exactly as Java is to receive it
    std::string 工作目录;           // the game folder
    std::string appdata;            // the game's "appdata" environment value
    std::optional<std::string> 标准输入 =
        std::nullopt;       // fed to the program by a here-document when set
    std::string 说明 = {};  // the command for people to read (secrets masked), a comment at the top
};

// The script's whole text.
std::string 生成调试脚本(const 调试启动命令& 命令);

// Writes the script into the run folder, replacing any earlier one; its path, or empty on
// failure.
std::string 写调试脚本(const std::string& 运行目录, const 调试启动命令& 命令);

// Runs the script in the run folder without waiting for it (stdin not the terminal): the
// shell that puts it in the background is waited for, until it ends or the stop is requested.
// 外壳 is the shell program.
void 运行调试脚本(const std::string& 脚本, const std::string& 运行目录, std::stop_token 停止 = {},
                  const std::string& 外壳 = "/bin/sh");

}  // namespace orv::launch
