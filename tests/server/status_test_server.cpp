/*
 * Plays the server side of a status ping on one background thread, so a test can script the reply
 * and then look at what its client sent. The constructor binds and listens before it starts the
 * thread, which accepts one connection at a time, collects the request, stores it under the mutex
 * and then sends the pieces or stays silent. The stop flag is checked in the waiting loops, and
 * the destructor sets it, joins the thread and only then closes the listener.
 */
#include "server/status_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/status_wire.h"

namespace orv::test {
namespace {

// Waits in short slices until readable, the stop flag is set or ten seconds have passed.
bool readable(int fd, const std::atomic<bool>& stopping) {
    for (int i = 0; i < 200 && !stopping; ++i) {
        pollfd p{fd, POLLIN, 0};
        // A result above 0 can also mean a hang-up or an error; recv then returns 0 or less and
        // answer() stops reading.
        if (poll(&p, 1, 50) > 0) return true;
    }
    return false;
}

// The request is complete when a handshake packet and the two bytes 01 00 have arrived.
bool request_complete(const std::string& bytes) {
    size_t pos = 0;
    auto length = server::读变长整数(bytes, pos);
    return length && bytes.size() >= pos + *length + 2 &&
           bytes.compare(pos + *length, 2, std::string("\x01\x00", 2)) == 0;
}

}  // namespace

std::string status_reply_packet(const std::string& json) {
    // For "{}" the body is 00 02 7B 7D, and the outer length 04 goes before it.
    std::string body =
        std::string(1, '\0') + server::写变长整数(static_cast<uint32_t>(json.size())) + json;
    return server::写变长整数(static_cast<uint32_t>(body.size())) + body;
}

StatusTestServer::StatusTestServer(StatusScript script, int port) : script_(std::move(script)) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    // Lets a fixed port be bound again while closed connections of an earlier server still linger
    // in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 8) != 0) {
        // listener_ keeps its -1 and no thread starts, so ok() is false and the destructor has
        // nothing to join or close.
        close(fd);
        return;
    }
    socklen_t size = sizeof address;
    // With port 0 the system chose the port, and only the socket knows which.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    listener_ = fd;
    thread_ = std::thread([this] { serve(); });
}

StatusTestServer::~StatusTestServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
}

std::string StatusTestServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void StatusTestServer::serve() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // A script that never answers stays in this call until the object goes, so later clients
        // are not served.
        answer(connection);
        close(connection);
    }
}

void StatusTestServer::answer(int connection) {
    std::string got;
    char buffer[4096];
    while (!request_complete(got) && readable(connection, stopping_)) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    {
        // Stored before any reply goes out, so a client that has its reply finds its request in
        // received(). Each connection replaces the bytes of the one before, even if its request
        // was cut short.
        std::lock_guard lock(mutex_);
        received_ = got;
    }
    // The connection is held open meanwhile, so the client sees neither data nor an end of stream.
    if (!script_.answer) {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }
    for (size_t i = 0; i < script_.pieces.size() && !stopping_; ++i) {
        if (i > 0) std::this_thread::sleep_for(script_.pause);
        const std::string& piece = script_.pieces[i];
        // A client may hang up before all pieces are out; without MSG_NOSIGNAL the resulting
        // SIGPIPE would end the test process.
        send(connection, piece.data(), piece.size(), MSG_NOSIGNAL);
    }
}

}  // namespace orv::test
