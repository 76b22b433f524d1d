// The download of a game's own Java runtime, offered when neither the settings' Java nor any
// installed one is of the major version the chain names and the chain names the runtime's
// component: the question says the version and the size; a yes installs the runtime through the
// download window and the launch goes on with it.
#pragma once
#include <cstdint>
#include <stop_token>
#include <string>

#include <vector>

#include "launch/java_choice.h"
#include "launch/launch_ui.h"
#include "launch/version_chain.h"
#include "support/endpoints.h"

namespace orv::launch {

// A game launch's Java for its chain (选择启动Java, a chain naming none preferring Java 8), the
// downloaded runtime of the component the chain names taken when its install below 游戏目录
// is whole.
Java选择 选择链Java(const 版本链& chain, const std::string& 设置的程序, const std::string& 游戏目录,
                    const std::vector<std::string>& 用户目录);

struct 运行时下载结局 {
    std::string 程序;     // the runtime's Java: the launch goes on with it
    std::string 错误;     // not empty: why the runtime could not be had (the launch stops)
    bool 已拒绝 = false;  // the player said no (the launch stops with the usual message)
};

运行时下载结局 提供运行时下载(const std::string& 组件, int 主版本, const std::string& 游戏目录,
                              const support::Endpoints& 端点, 启动界面& 界面, std::stop_token 停止);

// "此版本需要 Java 21，是否下载？" with the runtime's name, version and download size.
std::string 运行时下载问题(int 主版本, const std::string& 组件, const std::string& 版本名,
                           std::uint64_t 字节);

}  // namespace orv::launch
