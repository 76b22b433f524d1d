#include "support/dead_hosts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {
namespace {

// A listening socket on an ephemeral loopback port; its port through `port`.
int listen_loopback(int& port, int backlog) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (backlog > 0) listen(fd, backlog);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

SilentHost::SilentHost() {
    listen_fd_ = listen_loopback(port_, 256);
    thread_ = std::thread([this] { serve(); });
}

SilentHost::~SilentHost() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listen_fd_);
}

std::string SilentHost::base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

int SilentHost::connections() const {
    return accepted_.load();
}

// Accepts and holds; what the client sends is left unread in the socket.
void SilentHost::serve() {
    while (!stop_) {
        pollfd p{listen_fd_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        int fd = accept(listen_fd_, nullptr, nullptr);
        if (fd < 0) continue;
        ++accepted_;
        std::lock_guard lock(mutex_);
        held_.push_back(fd);
    }
}

std::string refused_base() {
    int port = 0;
    int fd = listen_loopback(port, 0);  // bound, never listening, then closed
    close(fd);
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace orv::test
