#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace orv::platform {
namespace {

// Waits for the events in slices so that a stop request is seen within a tenth of a second.
// True when the socket is ready before the deadline.
bool wait_for(int fd, short events, tcp_clock::time_point deadline, const std::stop_token& stop) {
    using std::chrono::milliseconds;
    for (;;) {
        if (stop.stop_requested()) return false;
        // The cast cuts to whole milliseconds, so less than 1 ms left counts as passed. With 250
        // ms left the slices are 100, 100 and about 50.
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - tcp_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, events, 0};
        const int slice = static_cast<int>(std::min<long long>(left.count(), 100));
        const int n = ::poll(&p, 1, slice);
        // POLLERR and POLLHUP count as ready too; the caller's next system call on the socket
        // tells what happened.
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

tcp_open_failure failure_of(int error) {
    if (error == ECONNREFUSED) return tcp_open_failure::refused;
    if (error == ETIMEDOUT) return tcp_open_failure::timed_out;
    return tcp_open_failure::other;
}

}  // namespace

std::string resolve_ipv4(const std::string& host) {
    if (host.empty()) return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    ::freeaddrinfo(found);
    return ok ? std::string(text) : std::string();
}

std::optional<tcp_connection> tcp_connection::open(const std::string& dotted, uint16_t port,
                                                   tcp_clock::time_point deadline,
                                                   std::stop_token stop, tcp_open_failure* why) {
    tcp_open_failure ignored = tcp_open_failure::none;
    tcp_open_failure& failure = why ? *why : ignored;
    failure = tcp_open_failure::none;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, dotted.c_str(), &address.sin_addr) != 1) {
        failure = tcp_open_failure::bad_address;
        return std::nullopt;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        failure = tcp_open_failure::other;
        return std::nullopt;
    }
    tcp_connection connection(fd);
    int error = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return connection;
    }
    if (errno == EINPROGRESS) {
        if (!wait_for(fd, POLLOUT, deadline, stop)) {
            failure =
                stop.stop_requested() ? tcp_open_failure::stopped : tcp_open_failure::timed_out;
            return std::nullopt;
        }
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        if (error == 0) return connection;
    } else {
        error = errno;
    }
    failure = failure_of(error);
    return std::nullopt;
}

tcp_connection::tcp_connection(tcp_connection&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

tcp_connection::~tcp_connection() {
    if (fd_ >= 0) ::close(fd_);
}

// After false, part of the bytes may already be on their way, so sending the same text again on
// this connection could repeat them.
bool tcp_connection::send_all(std::string_view bytes, tcp_clock::time_point deadline,
                              std::stop_token stop) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which by
        // default ends the process. Sending comes before waiting, so the deadline and the stop
        // token are looked at only when the send buffer is full.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_for(fd_, POLLOUT, deadline, stop)) return false;
        } else {
            return false;
        }
    }
    return true;
}

tcp_connection::received tcp_connection::receive_some(std::string& into, size_t limit,
                                                      tcp_clock::time_point deadline,
                                                      std::stop_token stop) {
    // A recv of 0 bytes returns 0, which would look like the peer's close.
    if (limit == 0) return received::failed;
    const size_t old_size = into.size();
    for (;;) {
        // A stop request or a failed poll is reported as timed_out as well.
        if (!wait_for(fd_, POLLIN, deadline, stop)) return received::timed_out;
        // recv writes straight into the string, which is then cut back to what came: with 10 bytes
        // held, a limit of 4096 and 100 received, the size goes 10, 4106, 110. An error counts as
        // 0 bytes and restores the old text.
        into.resize(old_size + limit);
        const ssize_t n = ::recv(fd_, into.data() + old_size, limit, 0);
        into.resize(old_size + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n > 0) return received::data;
        if (n == 0) return received::closed;
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return received::failed;
    }
}

bool tcp_connection::close() {
    const int fd = fd_;
    // Forgotten before the close, so the destructor cannot close the number again after the system
    // has given it to another file. A second call returns false.
    fd_ = -1;
    return fd >= 0 && ::close(fd) == 0;
}

}  // namespace orv::platform
