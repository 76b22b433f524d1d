// The terminal the command-line face talks to: whether one is attached, a typed line with a
// time limit, and Ctrl-C turned into a callback instead of the end of the process.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace orv::platform {

bool stdin_is_terminal();
bool stderr_is_terminal();
bool stdout_is_terminal();

// One line typed on stdin (without its line end), waiting at most `seconds` (0: no limit).
// Nothing on time-out, end of input, error or a stop request.
std::optional<std::string> read_line(int seconds, std::stop_token stop = {});

// A secret typed on stdin: at a terminal without echo (the line end still shows), otherwise the
// next line as it comes (a password piped in). Nothing at end of input.
std::optional<std::string> read_secret_line();

// While it lives, SIGINT runs `on_interrupt` on a thread of its own (once per signal) instead
// of ending the process. Create it before starting other threads: they inherit the blocked
// signal, so only its thread takes it.
class interrupt_watch {
  public:
    explicit interrupt_watch(std::function<void()> on_interrupt);
    ~interrupt_watch();
    interrupt_watch(const interrupt_watch&) = delete;
    interrupt_watch& operator=(const interrupt_watch&) = delete;

    struct state;

  private:
    std::unique_ptr<state> s_;
};

}  // namespace orv::platform
