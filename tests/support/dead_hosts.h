// Hosts that do not answer, on 127.0.0.1: one that takes every connection and never says a
// word, and a port where nothing listens (connections refused).
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::test {

class SilentHost {
  public:
    SilentHost();
    ~SilentHost();  // closes every connection it holds
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;

    std::string base() const;  // "http://127.0.0.1:<port>"
    int connections() const;   // connections accepted so far

  private:
    void serve();

    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::vector<int> held_;
    std::thread thread_;
};

// "http://127.0.0.1:<port>" for a port that was free a moment ago: connecting is refused.
std::string refused_base();

}  // namespace orv::test
