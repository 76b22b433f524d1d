// The status ping: one TCP exchange with a game server, read until the reply packet is whole.
#pragma once
#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>

#include "server/status_record.h"

namespace orv::server {

struct 连接时限 {
    std::chrono::milliseconds 连接{5000};  // until the connection stands
    std::chrono::milliseconds 读取{5000};  // from the request to the whole reply
};

// Why a status ping gave no record.
enum class 状态失败 {
    无,
    地址无效,    // the port is no number from 0 to 65535
    找不到主机,  // the name has no IPv4 address
    连接被拒绝,
    连接超时,
    回复超时,      // connected, but the reply did not come whole in time
    连接中断,      // the server closed the connection before the reply was whole
    不是状态回复,  // bytes came, but no status packet with its JSON
    已停止,
    其他,
};

// Address: a host alone (port 25565) or host:port; the host a name or a dotted IPv4 address.
// 无 when a reply came and parsed; the record is then filled. A stop request ends every wait.
状态失败 状态_查询服务器(std::string_view 地址, 服务器状态信息& 记录, const 连接时限& 时限,
                         std::stop_token 停止 = {});

// The same, true when the record was filled.
bool 状态_取服务器状态(std::string_view 地址, 服务器状态信息& 记录, const 连接时限& 时限,
                       std::stop_token 停止 = {});

// The reason in words a player understands, e.g. "连接被拒绝（该端口上没有服务器）".
std::string 状态失败说明(状态失败 原因);

}  // namespace orv::server
