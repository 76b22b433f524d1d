#include "platform/terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

namespace orv::platform {

bool stdin_is_terminal() {
    return ::isatty(STDIN_FILENO) == 1;
}
bool stderr_is_terminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
bool stdout_is_terminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

std::optional<std::string> read_line(int seconds, std::stop_token stop) {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::seconds(seconds);
    std::string line;
    for (;;) {
        // Waits in short slices so that a stop request is seen within a tenth of a second.
        if (stop.stop_requested()) return std::nullopt;
        int slice = 100;
        if (seconds > 0) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now());
            if (left.count() <= 0) return std::nullopt;  // time-out
            slice = static_cast<int>(std::min<long>(left.count(), slice));
        }
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int n = ::poll(&p, 1, slice);
        if ((n < 0 && errno == EINTR) || n == 0) continue;
        if (n < 0) return std::nullopt;  // error
        char c;
        ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        if (c == '\n') break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::string> read_secret_line() {
    termios old{};
    if (!stdin_is_terminal() || ::tcgetattr(STDIN_FILENO, &old) != 0) return read_line(0);
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    auto line = read_line(0);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    return line;
}

struct interrupt_watch::state {
    std::function<void()> on_interrupt;
    std::atomic<bool> stop{false};
    sigset_t previous;
    std::thread thread;
};

interrupt_watch::interrupt_watch(std::function<void()> on_interrupt)
    : s_(std::make_unique<state>()) {
    s_->on_interrupt = std::move(on_interrupt);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, &s_->previous);
    s_->thread = std::thread([s = s_.get(), set] {
        timespec tick{0, 200 * 1000 * 1000};  // looks at the stop flag five times a second
        while (!s->stop) {
            if (sigtimedwait(&set, nullptr, &tick) == SIGINT && !s->stop) s->on_interrupt();
        }
    });
}

interrupt_watch::~interrupt_watch() {
    s_->stop = true;
    // Wakes the thread from its wait at once (it ignores the signal now): the program's end
    // does not wait for the next tick.
    pthread_kill(s_->thread.native_handle(), SIGINT);
    s_->thread.join();
    pthread_sigmask(SIG_SETMASK, &s_->previous, nullptr);
}

}  // namespace orv::platform
