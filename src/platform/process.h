// Starting a program directly with an argument vector (no shell), waiting for a child, and
// the text form of an argument vector quoted for sh (display and scripts only).
#pragma once
#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::platform {

struct 进程参数 {
    std::string 程序;               // a path; a bare name is searched in PATH
    std::vector<std::string> 参数;  // without the program itself
    std::string 工作目录;           // empty: the program's folder
    std::vector<std::pair<std::string, std::string>> 环境;  // added or replaced, child only
    // When set, the child's standard input is a pipe holding exactly these bytes and then its
    // end (written in full before the child starts); otherwise the launcher's is inherited.
    std::optional<std::string> 标准输入 = std::nullopt;
};

// Starts the program with the launcher's environment plus 环境 (the launcher's own
// environment is never changed) and no inherited descriptors beyond 0-2. The process id as
// decimal text, "0" when it could not be started.
std::string 进程_启动(const 进程参数& p);
// The same with standard output and error going to 输出文件 (created anew).
std::string 进程_启动(const 进程参数& p, const std::string& 输出文件);

// The same in a process group of its own (led by the child), so that it and whatever it starts
// can be ended together and a Ctrl-C at the terminal reaches only the launcher. Its standard
// input is empty (/dev/null).
std::string 进程_启动于新组(const 进程参数& p, const std::string& 输出文件);

// Blocks until the child has ended; its exit code (128 + signal when killed). Nothing when
// `pid` is not a child of this process (never started here, or already waited for).
std::optional<int> 进程_等待(long pid);

// Asks a started child to end (SIGTERM); false when it could not be signalled.
bool 进程_结束(long pid);

// Waits for a child started by 进程_启动于新组. On a stop request its group gets SIGTERM, and
// SIGKILL once 宽限 has passed or the child has ended with others of its group left; the wait
// for the killed child is bounded too. The exit code as 进程_等待 gives it; nothing when `pid`
// is no child or did not end even after SIGKILL.
std::optional<int> 进程组_等待(long pid, std::stop_token 停止,
                               std::chrono::milliseconds 宽限 = std::chrono::seconds(3));

// 'text' for sh, every ' written as '\''.
std::string sh_引用(std::string_view text);

// The program and its arguments, each quoted for sh, joined by single spaces.
std::string sh_命令文本(std::string_view 程序, const std::vector<std::string>& 参数);

}  // namespace orv::platform
