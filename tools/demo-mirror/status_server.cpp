/*
 * Serves one fixed status document over plain TCP. start() binds the listener and launches a
 * thread that accepts connections and answers them one at a time; stop() raises a flag, joins that
 * thread and closes the listener. The packet reader and writer below deal with partial transfers,
 * and any failure simply ends the connection.
 */
#include "status_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "status_protocol.h"

namespace orv::demo {
namespace {

constexpr size_t kMaxPacket = 32 * 1024;
constexpr int kReceiveTimeoutSeconds = 3;

// recv may deliver less than asked, so it repeats until size bytes are in. Closing and the receive
// timeout both end in false.
bool read_exact(int fd, char* data, size_t size) {
    while (size > 0) {
        ssize_t n = recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the whole process.
        ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// One packet without its length prefix; nothing on a closed, stalled or oversized packet.
std::optional<std::string> read_packet(int fd) {
    std::string prefix;
    for (;;) {
        char b;
        // The prefix is read byte by byte because its length is unknown, and reading further would
        // swallow part of the body.
        if (prefix.size() == 5 || !read_exact(fd, &b, 1)) return std::nullopt;
        prefix += b;
        if (!(static_cast<uint8_t>(b) & 0x80)) break;
    }
    size_t pos = 0;
    auto length = decode_varint(prefix, pos);
    // Checked before the buffer is allocated, so a client cannot ask for more than kMaxPacket.
    // Zero is refused because a packet holds at least its id.
    if (!length || *length == 0 || *length > kMaxPacket) return std::nullopt;
    std::string body(*length, '\0');
    if (!read_exact(fd, body.data(), body.size())) return std::nullopt;
    return body;
}

}  // namespace

StatusServer::StatusServer(std::string status_json) : status_json_(std::move(status_json)) {}

StatusServer::~StatusServer() {
    stop();
}

std::string StatusServer::start(const std::string& host, int port) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return std::string("status socket: ") + std::strerror(errno);
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // Only numeric addresses pass; a name such as "localhost" is not resolved.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        return "status server: not an IPv4 address: " + host;
    }
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
        std::string error = "status port " + std::to_string(port) + ": " + std::strerror(errno);
        close(listener_);
        listener_ = -1;
        return error;
    }
    socklen_t size = sizeof address;
    // Port 0 lets the system choose, so the real number is read back for callers.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
    return {};
}

void StatusServer::stop() {
    stopping_ = true;
    // Joining before closing keeps the descriptor valid while serve() may still be polling it.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
}

void StatusServer::serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 100 ms limit lets an idle loop notice stopping_. Timeouts and errors both go round
        // again.
        if (poll(&waiting, 1, 100) <= 0) continue;
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // A silent client would block everyone behind it, so each blocking receive or send gives
        // up after three seconds.
        timeval timeout{kReceiveTimeoutSeconds, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        answer(connection);
        close(connection);
    }
}

// Handshake into the status state, the status request, then an optional ping.
void StatusServer::answer(int connection) const {
    auto first = read_packet(connection);
    auto handshake = first ? parse_handshake(*first) : std::nullopt;
    if (!handshake || handshake->next_state != 1) return;
    auto request = read_packet(connection);
    // The request is the id 0 alone, one zero byte without payload.
    if (!request || *request != std::string(1, '\0')) return;
    const std::string text =
        encode_varint(static_cast<uint32_t>(status_json_.size())) + status_json_;
    if (!write_all(connection, make_packet(0, text))) return;
    auto ping = read_packet(connection);
    // A ping is id 1 plus eight bytes, nine in all; those eight are echoed unchanged. A client
    // that hangs up instead gives no packet.
    if (ping && ping->size() == 9 && (*ping)[0] == 1) {
        write_all(connection, make_packet(1, ping->substr(1)));
    }
}

}  // namespace orv::demo
