// A loopback server that sees requests byte for byte (header order included) and answers with
// a fixed raw reply, or never answers. One connection at a time.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::test {

class RawHttpServer {
  public:
    // An empty reply: the server reads the request and stays silent until it stops.
    explicit RawHttpServer(std::string reply);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    std::vector<std::string> requests() const;  // raw request texts, head and body

  private:
    void serve();
    void answer(int fd);

    std::string reply_;
    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// The header lines of a raw request, in order, without the request line.
std::vector<std::string> header_lines(const std::string& request);
std::string request_line(const std::string& request);
std::string request_body(const std::string& request);

}  // namespace orv::test
