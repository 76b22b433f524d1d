// The CLI's commands. Each command lives in its own file and registers itself with a
// static 命令注册 object, so adding a command touches no other file. main parses the global
// options and each command's options from its table, so the help and the parser agree.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_folder.h"

namespace orv::cli {

// Exit statuses, stable for scripts and listed in the help.
enum 退出状态 : int { 成功 = 0, 失败 = 1, 用法错误 = 2, 游戏异常结束 = 3, 已中断 = 130 };

struct 选项说明 {
    std::string 短名;  // "-y", or empty
    std::string 长名;  // "--yes"
    std::string 说明;
    std::string 值名{};  // the option takes a value, shown under this name ("文件"); or none
};

struct 命令环境 {
    platform::run_folder_choice 运行目录;
    std::vector<std::string> 位置参数;      // the arguments that are not options
    std::vector<std::string> 开关;          // the long names of the options given
    std::map<std::string, std::string> 值;  // long name -> value, for options that take one
    bool 有(std::string_view 长名) const;
    std::string 取值(const std::string& 长名) const;  // empty when not given
};

struct 命令 {
    std::string 名称{};   // e.g. "launch"
    std::string 参数{};   // the arguments as the synopsis shows them, e.g. "[版本]"
    size_t 最少参数 = 0;  // positional arguments
    size_t 最多参数 = 0;
    std::string 概要{};  // one line for the command list
    std::string 说明{};  // what `help COMMAND` shows above the options
    std::vector<选项说明> 选项表{};
    bool 使用运行目录 = true;  // false: the command neither reads nor makes it (`where`)
    std::function<int(const 命令环境&)> 执行{};  // returns the exit status
};

std::vector<命令>& 命令表();

struct 命令注册 {
    explicit 命令注册(命令 c) { 命令表().push_back(std::move(c)); }
};

// The options that ask a question's answer; shared by the commands that download.
选项说明 选项_是();
选项说明 选项_否();

}  // namespace orv::cli
