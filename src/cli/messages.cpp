#include "cli/messages.h"

#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "support/visible_text.h"

namespace orv::cli {

void 报告(std::string_view 文本) {
    // Ids and addresses in it may come from the network: no control reaches the terminal.
    const std::string shown = 可见文本(文本, "\n\t");
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(程序名.size()), 程序名.data(),
                 shown.c_str());
}

int 报告用法错误(std::string_view 命令名, std::string_view 文本) {
    报告(文本);
    std::string help = 命令名.empty() ? std::string(程序名) + " --help"
                                      : std::string(程序名) + " help " + std::string(命令名);
    std::fprintf(stderr, "用 %s 查看用法。\n", help.c_str());
    return 用法错误;
}

int 报告失败(std::string_view 文本) {
    报告(文本);
    return 失败;
}

}  // namespace orv::cli
