// orvlauncher-cli: the launcher's core on the terminal, for scripts, servers and the demo.
#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "platform/files.h"
#include "startup/shared_state.h"

namespace orv::cli {

std::vector<命令>& 命令表() {
    static std::vector<命令> table;
    return table;
}

namespace {

void print_help() {
    std::printf("用法: orvlauncher-cli [--dir 运行目录] <命令> [参数…]\n\n命令:\n");
    auto table = 命令表();
    std::sort(table.begin(), table.end(), [](auto& a, auto& b) { return a.名称 < b.名称; });
    for (auto& c : table) std::printf("  %s\n", c.用法.c_str());
    std::printf("\n--dir 默认为程序所在的文件夹。\n");
}

}  // namespace
}  // namespace orv::cli

int main(int argc, char** argv) {
    using namespace orv::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    命令环境 env;
    env.运行目录 = orv::platform::executable_folder();
    size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--dir" && i + 1 < args.size()) {
            env.运行目录 = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h" || args[i] == "help") {
            print_help();
            return 0;
        } else {
            break;
        }
    }
    if (i >= args.size()) {
        print_help();
        return 2;
    }
    while (env.运行目录.size() > 1 && env.运行目录.back() == '/') env.运行目录.pop_back();
    std::string name = args[i];
    env.参数.assign(args.begin() + static_cast<long>(i) + 1, args.end());
    for (auto& c : 命令表()) {
        if (c.名称 != name) continue;
        orv::全局状态().置运行目录(env.运行目录);
        return c.执行(env);
    }
    std::fprintf(stderr, "未知的命令: %s\n\n", name.c_str());
    print_help();
    return 2;
}
