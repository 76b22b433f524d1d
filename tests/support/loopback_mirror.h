// An HTTP mirror on 127.0.0.1 for download tests: serves files from memory and, per path,
// misbehaves on request (errors, truncated bodies, dropped connections, redirects, 429 with
// Retry-After, an HTML page with 200, a slow drip, a hang after the headers), with optional
// latency per request. Counts what it was asked.
#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace orv::test {

class LoopbackMirror {
  public:
    LoopbackMirror();
    ~LoopbackMirror();
    LoopbackMirror(const LoopbackMirror&) = delete;
    LoopbackMirror& operator=(const LoopbackMirror&) = delete;

    std::string base() const;  // "http://127.0.0.1:<port>"
    int port() const;

    void put(const std::string& path, std::string content);
    void set_latency(std::chrono::milliseconds per_request);

    // Faults for one path; `times` < 0 means for every request.
    void fail(const std::string& path, int status, int times = -1);  // no Location
    void truncate(const std::string& path, int times = -1);          // half the body, then closes
    void drop(const std::string& path, int times = -1);              // headers only, then closes
    void redirect(const std::string& path, const std::string& location, int status = 302);
    void too_many(const std::string& path, int times, int retry_after_s);  // 429
    // A Range request answered 206 with the asked-for bytes but no Content-Range.
    void partial_without_range(const std::string& path);
    // 200 with an HTML page in place of the file (a captive portal or an error page).
    void html(const std::string& path, int times = -1);
    // The file with its full length announced, sent at this many bytes per second.
    void drip(const std::string& path, int bytes_per_second, int times = -1);
    // The headers of the file, then nothing until the client goes or the mirror stops (a HEAD
    // gets no answer at all until the mirror stops).
    void hang(const std::string& path, int times = -1);
    // No answer at all, not even a status line, until the mirror stops.
    void silent(const std::string& path, int times = -1);
    void clear_faults();

    int gets(const std::string& path) const;  // GET requests for the path
    int heads(const std::string& path) const;
    int ranged_gets(const std::string& path) const;  // GETs carrying a Range header
    int total_gets() const;
    int max_in_flight() const;  // most requests handled at once
    void reset_counts();

    struct State;

  private:
    std::unique_ptr<State> s_;
};

}  // namespace orv::test
