// A status server for tests on 127.0.0.1: records what a client sends before its status
// request is complete, then answers with the scripted reply pieces (pausing between them) or
// never answers at all. Connections are served one after another until the object goes.
#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::test {

struct StatusScript {
    std::vector<std::string> pieces;  // sent in this order
    std::chrono::milliseconds pause{0};
    bool answer = true;  // false: read the request and stay silent
};

// One reply packet: length, packet id 0, text length, the text.
std::string status_reply_packet(const std::string& json);

class StatusTestServer {
  public:
    // port 0: an ephemeral port. ok() is false when the port could not be bound.
    explicit StatusTestServer(StatusScript script, int port = 0);
    ~StatusTestServer();
    StatusTestServer(const StatusTestServer&) = delete;
    StatusTestServer& operator=(const StatusTestServer&) = delete;

    bool ok() const { return listener_ >= 0; }
    int port() const { return port_; }
    // What the last client sent: its handshake and status request.
    std::string received() const;

  private:
    void serve();
    void answer(int connection);

    StatusScript script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::string received_;
    std::thread thread_;
};

}  // namespace orv::test
