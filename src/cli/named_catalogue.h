// The installer catalogue a command names: its first argument is the kind, --game the game
// version for the kinds listed per game version; fetched from the mirror.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "installer/catalogue.h"

namespace orv::cli {

struct 命令目录 {
    installer::目录种类 种类;
    std::string 游戏版本;
    installer::目录结果 结果;
};

// Nothing when the kind is unknown, --game is missing (a usage error) or nothing could be
// fetched or read (a failure); the message is then on stderr and 状态 holds the exit status. A
// list cut short by an incomplete entry comes back with the rows before it, an empty one (a game
// version without builds) empty.
std::optional<命令目录> 取命令目录(const 命令环境& env, std::string_view 命令名, int& 状态);

}  // namespace orv::cli
