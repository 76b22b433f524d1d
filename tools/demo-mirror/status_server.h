// The demo game server's status port: a TCP listener on loopback that answers the game's
// status exchange (handshake, status request -> status JSON, ping -> pong) and nothing else.
// Connections are served one after another, each bounded by a receive time-out.
#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace orv::demo {

class StatusServer {
  public:
    explicit StatusServer(std::string status_json);
    ~StatusServer();
    StatusServer(const StatusServer&) = delete;
    StatusServer& operator=(const StatusServer&) = delete;

    // Binds host:port (0 = ephemeral) and starts answering. Empty text on success.
    std::string start(const std::string& host, int port);
    void stop();
    int port() const { return port_; }

  private:
    void serve();
    void answer(int connection) const;

    std::string status_json_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace orv::demo
