// The CLI's commands. Each command lives in its own file and registers itself with a
// static 命令注册 object, so adding a command touches no other file.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace orv::cli {

struct 命令环境 {
    std::string 运行目录;           // --dir, or the executable's folder
    std::vector<std::string> 参数;  // the arguments after the command name
};

struct 命令 {
    std::string 名称;  // e.g. "list"
    std::string 用法;  // one line for the help text, e.g. "list  the installed versions"
    std::function<int(命令环境&)> 执行;  // returns the process exit status
};

std::vector<命令>& 命令表();

struct 命令注册 {
    explicit 命令注册(命令 c) { 命令表().push_back(std::move(c)); }
};

}  // namespace orv::cli
