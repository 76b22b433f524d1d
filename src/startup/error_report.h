// The error-report window's content and actions without any widget: what the "-error" process
// shows after a crash (the crash log, the version, a description of the machine, the settings
// with their secrets masked), the export into one GBK text file, and the restart.
#pragma once
#include <string>
#include <string_view>

#include "platform/crash_machine_facts.h"
#include "support/endpoints.h"

namespace orv {

inline constexpr std::string_view 错误报告_标题 = "OrvLauncher - 错误报告";
inline constexpr std::string_view 错误报告_说明 =
    "OrvLauncher 遇到错误，需要重新启动。\r\n我们只收集某些错误信息，你可以选择反馈";
inline constexpr std::string_view 错误报告_导出按钮 = "导出错误信息并反馈";
inline constexpr std::string_view 错误报告_重启按钮 = "重新启动";
inline constexpr std::string_view 错误报告_导出文件名 = "OrvLauncher错误日志.txt";
inline constexpr std::string_view 错误报告_提示标题 = "提示 :";

// The four parts the window shows, UTF-8, in the order the export writes them.
struct 错误报告内容 {
    std::string 日志;      // the crash log (empty when there is none)
    std::string 版本;      // "OrvLauncher " + the program's version
    std::string 系统描述;  // the system, then ten facts, each after " | "
    std::string 设置;      // the settings file with its secret values masked
};

// Reads the crash log of the run folder and the settings file, and describes this machine.
错误报告内容 错误报告_读取(const std::string& 运行目录, const std::string& 配置文件,
                           std::string_view 程序版本);

// The settings text with the values of "TokenA", "TokenC" (in the clear or protected) and the
// saved password's pass phrase replaced by asterisks, in any section; an empty value stays empty.
std::string 设置文本_屏蔽(std::string_view 设置文本);

// "<distribution> <kernel>" followed by " | name:value" for each of ten facts.
std::string 系统描述(const platform::机器信息& 信息);
// PRETTY_NAME of an os-release text, else NAME and VERSION, else "Linux".
std::string 发行版名称(std::string_view os_release);

// The export file's bytes: the four parts joined by CR LF, every line ending CR LF, in GBK.
std::string 错误报告_导出字节(const 错误报告内容& 内容);

struct 导出结果 {
    bool 已写入 = false;
    std::string 提示;  // the message for the information box
};

// Writes the export file into the run folder (replacing it link-safely) and opens the release
// page in the browser (its absence is no failure).
导出结果 错误报告_导出(const std::string& 运行目录, const 错误报告内容& 内容,
                       const support::Endpoints& 端点);

// Starts the program's own executable without arguments; false when it could not be started.
bool 错误报告_重新启动();

}  // namespace orv
