// Bounded waits for tests that stop a launch in the middle: no test may hang.
#pragma once
#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

namespace orv::test {

// Polls until the condition holds; false when it did not within the limit.
inline bool wait_until(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Declared after the future of a stoppable run: a failed assertion still stops the run before
// the future's destructor waits for it.
struct stop_on_exit {
    std::stop_source& source;
    ~stop_on_exit() { source.request_stop(); }
};

}  // namespace orv::test
