// A loopback HTTP server of a test's own, serving on its own thread while the object lives.
// Routes are set on `server` before start().
#pragma once
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace orv::test {

struct LoopbackSite {
    httplib::Server server;
    int port = 0;

    // The port, known before the routes that must name it are set.
    void bind() { port = server.bind_to_any_port("127.0.0.1"); }
    void start() {
        if (port == 0) bind();
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
    ~LoopbackSite() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_;
};

}  // namespace orv::test
