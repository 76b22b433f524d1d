/*
 * Performs one status exchange over TCP and turns the outcome into either a filled record or one
 * reason for failure. The address is split, the host resolved to IPv4, the connection opened, two
 * packets sent, and the bytes that come back are collected until the framing check calls them
 * whole or unusable. The JSON then fills a local record, which reaches the caller's only after the
 * last step has succeeded, so a failure leaves the caller's record as it was.
 */
#include "server/status_ping.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/tcp_socket.h"
#include "server/status_wire.h"

namespace orv::server {
namespace {

using platform::tcp_clock;
using platform::tcp_connection;

struct 主机端口 {
    std::string 主机;
    uint16_t 端口 = 25565;
};

// "host" or "host:port[:anything]"; nothing when the port is no number from 0 to 65535.
std::optional<主机端口> 拆分地址(std::string_view 地址) {
    const size_t colon = 地址.find(':');
    主机端口 result{std::string(地址.substr(0, colon))};
    if (colon == std::string_view::npos) return result;
    std::string_view port = 地址.substr(colon + 1);
    // A second colon ends the port: "host:25570:x" gives "25570".
    port = port.substr(0, port.find(':'));
    unsigned value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end check refuses trailing characters such as "25565a", and an empty port after "host:"
    // fails in from_chars. The range check must come before the cast, which would turn 70000 into
    // 4464.
    if (error != std::errc() || end != port.data() + port.size() || value > 65535) {
        return std::nullopt;
    }
    result.端口 = static_cast<uint16_t>(value);
    return result;
}

// Receives until the reply packet is whole; its JSON text, or why there is none.
状态失败 读取回复(tcp_connection& connection, tcp_clock::time_point deadline,
                  const std::stop_token& stop, std::optional<tcp_clock::time_point>& first_data,
                  std::string& json) {
    // Kept across rounds because the check needs the reply from its first byte, however the
    // network splits it.
    std::string received;
    for (;;) {
        const auto got = connection.receive_some(received, 64 * 1024, deadline, stop);
        // A stop request can also surface as timed_out, so the token decides which reason is
        // given.
        if (got == tcp_connection::received::timed_out)
            return stop.stop_requested() ? 状态失败::已停止 : 状态失败::回复超时;
        if (got == tcp_connection::received::closed) return 状态失败::连接中断;
        if (got != tcp_connection::received::data) return 状态失败::其他;
        // Set once, so later pieces of a long reply do not add to the latency.
        if (!first_data) first_data = tcp_clock::now();
        const 回复检查结果 check = 检查状态回复(received);
        if (check.状态 == 回复状态::无效) return 状态失败::不是状态回复;
        if (check.状态 == 回复状态::完整) {
            // Copied because the view points into the local buffer, which ends with this call.
            json = std::string(check.JSON文本);
            return 状态失败::无;
        }
    }
}

状态失败 连接失败(platform::tcp_open_failure why) {
    switch (why) {
        case platform::tcp_open_failure::refused:
            return 状态失败::连接被拒绝;
        case platform::tcp_open_failure::timed_out:
            return 状态失败::连接超时;
        case platform::tcp_open_failure::stopped:
            return 状态失败::已停止;
        default:
            return 状态失败::其他;
    }
}

}  // namespace

状态失败 状态_查询服务器(std::string_view 地址, 服务器状态信息& 记录, const 连接时限& 时限,
                         std::stop_token 停止) {
    const auto target = 拆分地址(地址);
    if (!target) return 状态失败::地址无效;
    const std::string dotted = platform::resolve_ipv4(target->主机);
    if (dotted.empty()) return 状态失败::找不到主机;
    // Taken after the name lookup, which therefore does not count towards the latency.
    const auto started = tcp_clock::now();
    auto why = platform::tcp_open_failure::none;
    auto connection = tcp_connection::open(dotted, target->端口, started + 时限.连接, 停止, &why);
    if (!connection) return 连接失败(why);
    // One deadline for both sends and the whole reply, so a server that trickles bytes cannot
    // extend it.
    const auto deadline = tcp_clock::now() + 时限.读取;
    // The handshake has to go first, since it selects the state in which the status request is
    // understood.
    if (!connection->send_all(握手包(dotted, target->端口), deadline, 停止) ||
        !connection->send_all(状态请求, deadline, 停止)) {
        return 停止.stop_requested() ? 状态失败::已停止 : 状态失败::连接中断;
    }
    // The latency covers connecting, sending and the first piece of the reply.
    std::optional<tcp_clock::time_point> first_data;
    std::string text;
    if (auto failed = 读取回复(*connection, deadline, 停止, first_data, text);
        failed != 状态失败::无)
        return failed;
    服务器状态信息 filled;
    if (!填充状态信息(text, filled)) return 状态失败::不是状态回复;
    if (!connection->close()) return 状态失败::其他;
    // The time is present here because 读取回复 returns 无 only after data has arrived. The cast
    // truncates: 42.9 ms becomes "42".
    filled.延迟毫秒 = std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(*first_data - started).count());
    记录 = std::move(filled);
    return 状态失败::无;
}

bool 状态_取服务器状态(std::string_view 地址, 服务器状态信息& 记录, const 连接时限& 时限,
                       std::stop_token 停止) {
    return 状态_查询服务器(地址, 记录, 时限, std::move(停止)) == 状态失败::无;
}

std::string 状态失败说明(状态失败 原因) {
    switch (原因) {
        case 状态失败::无:
            return "没有失败";
        case 状态失败::地址无效:
            return "端口不是 0 到 65535 的数字";
        case 状态失败::找不到主机:
            return "找不到这个主机名";
        case 状态失败::连接被拒绝:
            return "连接被拒绝（该端口上没有服务器）";
        case 状态失败::连接超时:
            return "连接超时";
        case 状态失败::回复超时:
            return "等待回复超时";
        case 状态失败::连接中断:
            return "服务器在回复完整之前关闭了连接";
        case 状态失败::不是状态回复:
            return "收到的不是游戏服务器的状态回复";
        case 状态失败::已停止:
            return "已停止";
        case 状态失败::其他:
            break;
    }
    return "网络错误";
}

}  // namespace orv::server
