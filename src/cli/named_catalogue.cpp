/*
 * Turns a command's arguments into a fetched catalogue by checking the kind, then the game
 * version, then the download. The first step that fails prints its message, sets 状态 and returns
 * nothing; on success 状态 is left as it was.
 */
#include "cli/named_catalogue.h"

#include "cli/messages.h"
#include "startup/shared_state.h"

namespace orv::cli {

std::optional<命令目录> 取命令目录(const 命令环境& env, std::string_view 命令名, int& 状态) {
    命令目录 c{};
    // Unchecked index: the command must require at least one argument.
    const std::string& name = env.位置参数[0];
    if (!installer::目录种类_取自(name, c.种类)) {
        状态 = 报告用法错误(命令名, "未知的目录: " + name);
        return std::nullopt;
    }
    c.游戏版本 = env.取值("--game");
    if (installer::按游戏版本(c.种类) && c.游戏版本.empty()) {
        状态 = 报告用法错误(命令名, name + " 需要 --game 给出游戏版本");
        return std::nullopt;
    }
    const support::Endpoints& endpoints = 全局状态().端点;
    c.结果 = installer::获取目录(c.种类, endpoints, {}, c.游戏版本);
    if (!c.结果.已读取) {
        const std::string& why = c.结果.错误;  // names the address; empty: it was no catalogue
        状态 = 报告失败("无法获取目录: " +
                        (why.empty() ? installer::目录地址(c.种类, endpoints, c.游戏版本) : why));
        return std::nullopt;
    }
    return c;
}

}  // namespace orv::cli
