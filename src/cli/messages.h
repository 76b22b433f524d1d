// Errors on stderr, prefixed with the program's name: a usage error points to the help of the
// command concerned and returns 2, a failure returns 1.
#pragma once
#include <string_view>

namespace orv::cli {

inline constexpr std::string_view 程序名 = "orvlauncher-cli";

// `命令名` empty: the help of the whole program.
int 报告用法错误(std::string_view 命令名, std::string_view 文本);
int 报告失败(std::string_view 文本);

// A line on stderr, prefixed as the errors are (a notice, not an error).
void 报告(std::string_view 文本);

}  // namespace orv::cli
