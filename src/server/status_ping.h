// The status ping: one TCP exchange with a game server, read until the reply packet is whole.
#pragma once
#include <chrono>
#include <stop_token>
#include <string_view>

#include "server/status_record.h"

namespace orv::server {

struct 连接时限 {
    std::chrono::milliseconds 连接{5000};  // until the connection stands
    std::chrono::milliseconds 读取{5000};  // from the request to the whole reply
};

// Address: a host alone (port 25565) or host:port; the host a name or a dotted IPv4 address.
// True when a reply came and parsed; the record is then filled. A stop request ends every wait.
bool 状态_取服务器状态(std::string_view 地址, 服务器状态信息& 记录, const 连接时限& 时限,
                       std::stop_token 停止 = {});

}  // namespace orv::server
