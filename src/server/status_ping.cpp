/*
 * Splits the address, resolves the host, connects, sends a handshake and a status request, and
 * collects the reply until 检查状态回复 calls it complete. The JSON then goes to 填充状态信息, and the
 * measured latency is added. Results gather in a local record that is moved to the caller at the
 * very end, so any failure leaves the caller's record as it was.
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
    port = port.substr(0, port.find(':'));
    unsigned value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first non-digit, so the end check refuses "25x". An empty port, as
    // in "host:", is an error, and 70000 fails the range check.
    if (error != std::errc() || end != port.data() + port.size() || value > 65535) {
        return std::nullopt;
    }
    result.端口 = static_cast<uint16_t>(value);
    return result;
}

// Receives until the reply packet is whole; its JSON text, or nothing.
std::optional<std::string> 读取回复(tcp_connection& connection, tcp_clock::time_point deadline,
                                    const std::stop_token& stop,
                                    std::optional<tcp_clock::time_point>& first_data) {
    std::string received;
    for (;;) {
        const auto got = connection.receive_some(received, 64 * 1024, deadline, stop);
        if (got != tcp_connection::received::data) return std::nullopt;
        // Set on the first piece only; later pieces must not lengthen the latency.
        if (!first_data) first_data = tcp_clock::now();
        const 回复检查结果 check = 检查状态回复(received);
        if (check.状态 == 回复状态::完整) return std::string(check.JSON文本);
        if (check.状态 == 回复状态::无效) return std::nullopt;
    }
}

}  // namespace

bool 状态_取服务器状态(std::string_view 地址, 服务器状态信息& 记录, const 连接时限& 时限,
                       std::stop_token 停止) {
    const auto target = 拆分地址(地址);
    if (!target) return false;
    const std::string dotted = platform::resolve_ipv4(target->主机);
    if (dotted.empty()) return false;
    // Started after name resolution, so the latency leaves out the DNS lookup.
    const auto started = tcp_clock::now();
    auto connection = tcp_connection::open(dotted, target->端口, started + 时限.连接, 停止);
    if (!connection) return false;
    // One fixed point in time shared by both sends and all receives, so a server that trickles
    // bytes cannot extend the wait.
    const auto deadline = tcp_clock::now() + 时限.读取;
    if (!connection->send_all(握手包(dotted, target->端口), deadline, 停止) ||
        !connection->send_all(状态请求, deadline, 停止)) {
        return false;
    }
    // The latency covers connecting, sending and the first piece of the reply.
    std::optional<tcp_clock::time_point> first_data;
    const auto text = 读取回复(*connection, deadline, 停止, first_data);
    if (!text || !first_data) return false;
    服务器状态信息 filled;
    // A connection that does not close properly counts as a failure even though the reply parsed.
    if (!填充状态信息(*text, filled) || !connection->close()) return false;
    filled.延迟毫秒 = std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(*first_data - started).count());
    记录 = std::move(filled);
    return true;
}

}  // namespace orv::server
