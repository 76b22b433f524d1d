// A TCP connection over IPv4 whose every wait is bounded by a deadline and honours a stop
// token, and the system's host-name lookup reduced to one dotted IPv4 address.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace orv::platform {

using tcp_clock = std::chrono::steady_clock;

// The first IPv4 address the system's lookup gives for the host (a name or a dotted address),
// written as four decimal numbers joined by "."; empty when there is none.
std::string resolve_ipv4(const std::string& host);

// Why a connection could not be opened.
enum class tcp_open_failure { none, bad_address, refused, timed_out, stopped, other };

class tcp_connection {
  public:
    // Connects to a dotted IPv4 address; nothing when the address is not one, the connection
    // is refused, the deadline passes or a stop is requested (`why` then says which).
    static std::optional<tcp_connection> open(const std::string& dotted, uint16_t port,
                                              tcp_clock::time_point deadline,
                                              std::stop_token stop = {},
                                              tcp_open_failure* why = nullptr);
    tcp_connection(tcp_connection&& other) noexcept;
    tcp_connection& operator=(tcp_connection&&) = delete;
    tcp_connection(const tcp_connection&) = delete;
    ~tcp_connection();

    bool send_all(std::string_view bytes, tcp_clock::time_point deadline,
                  std::stop_token stop = {});

    enum class received { data, closed, timed_out, failed };
    // Waits for data and appends what one receive gives, at most `limit` bytes.
    received receive_some(std::string& into, size_t limit, tcp_clock::time_point deadline,
                          std::stop_token stop = {});

    // Closes the socket; false when the system reports a failure.
    bool close();

  private:
    explicit tcp_connection(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace orv::platform
