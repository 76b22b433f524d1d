// The command an offline launch with the current settings would run, without starting it:
// what `launch --dry-run` prints and what a headless launch starts.
#pragma once
#include <string>

#include "launch/command_line.h"

namespace orv {
struct 共享状态;
}

namespace orv::launch {

struct 启动计划 {
    std::string 错误;  // empty on success, else the message for the user
    启动命令 命令;
};

// The post arguments: "后置参数", preceded by "autoserver" and a blank when "auto" is "真".
std::string 读后置参数(const std::string& 配置文件);

// From the shared state (settings already read) and the version's own isolation setting.
// Fails for a version that is not installed or whose descriptor cannot be read.
启动计划 构建离线启动计划(const 共享状态& 状态, const std::string& 版本);

}  // namespace orv::launch
