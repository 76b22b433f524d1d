// The command a launch with the current settings would run, without starting it or logging
// in: what `launch --dry-run` prints. It plays offline, or with the account list's selected
// account of a new kind as it is stored (not renewed).
#pragma once
#include <string>

#include "launch/command_line.h"
#include "launch/launch_snapshot.h"

namespace orv::launch {

struct 启动计划 {
    std::string 错误;  // empty on success, else the message for the user
    std::string 提示;  // why the game may fail on the Java chosen (the launch goes on)
    启动命令 命令;
};

// From a launch's snapshot. Fails for a version that is not installed or whose
// descriptor cannot be read.
启动计划 构建启动计划(const 启动快照& 快照);

}  // namespace orv::launch
