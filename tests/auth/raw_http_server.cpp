/*
 * A loopback server that records each request and answers it with one fixed reply, plus helpers
 * that cut a recorded request into its parts. A single thread accepts and answers connections one
 * after another, so a silent reply blocks later ones until destruction. The request list is shared
 * with the test thread under a mutex.
 */
#include "raw_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace orv::test {
namespace {

// Reads the head and a body of Content-Length bytes.
std::string read_request(int fd) {
    std::string data;
    char buf[4096];
    size_t need = std::string::npos;
    // The total is unknown until the head is complete. A head ending at offset 50 with a length of
    // 5 gives 50 + 4 + 5 = 59. Silence for 2 seconds or a closed connection returns what has
    // arrived.
    while (data.size() < need) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) break;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        size_t head_end = data.find("\r\n\r\n");
        if (head_end == std::string::npos || need != std::string::npos) continue;
        size_t length = 0;
        size_t at = data.find("Content-Length: ");
        if (at != std::string::npos && at < head_end)
            length = std::strtoul(&data[at + 16], nullptr, 10);
        need = head_end + 4 + length;
    }
    return data;
}

}  // namespace

RawHttpServer::RawHttpServer(std::string reply) : reply_(std::move(reply)) {
    listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_fd_, 8);
    socklen_t len = sizeof addr;
    getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
}

RawHttpServer::~RawHttpServer() {
    // The flag must precede join, or the thread never ends; the socket closes only once nobody
    // polls it.
    stop_ = true;
    thread_.join();
    close(listen_fd_);
}

std::string RawHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> RawHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void RawHttpServer::serve() {
    while (!stop_) {
        pollfd p{listen_fd_, POLLIN, 0};
        // The short wait lets the loop notice the stop flag.
        if (poll(&p, 1, 50) <= 0) continue;
        int fd = accept(listen_fd_, nullptr, nullptr);
        if (fd < 0) continue;
        answer(fd);
        close(fd);
    }
}

void RawHttpServer::answer(int fd) {
    std::string request = read_request(fd);
    {
        // Recorded before replying, so a test that has its reply finds the request here.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    if (reply_.empty()) {
        while (!stop_) usleep(20000);  // holds the connection open without a word
        return;
    }
    send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
}

std::vector<std::string> header_lines(const std::string& request) {
    std::vector<std::string> lines;
    size_t start = request.find("\r\n");
    size_t head_end = request.find("\r\n\r\n");
    // For "GET / HTTP/1.1\r\nA: 1\r\n\r\n", start is 14 and the head ends at 20: "A: 1" is taken,
    // start becomes 20 and the loop stops.
    while (start != std::string::npos && start < head_end) {
        size_t next = request.find("\r\n", start + 2);
        lines.push_back(request.substr(start + 2, next - start - 2));
        start = next;
    }
    return lines;
}

std::string request_line(const std::string& request) {
    return request.substr(0, request.find("\r\n"));
}

std::string request_body(const std::string& request) {
    size_t head_end = request.find("\r\n\r\n");
    return head_end == std::string::npos ? "" : request.substr(head_end + 4);
}

}  // namespace orv::test
