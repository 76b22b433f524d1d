#include "support/loopback_mirror.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace orv::test {

namespace {

enum class Fault {
    none,
    status,
    truncate,
    drop,
    redirect,
    too_many,
    bare_partial,
    html,
    drip,
    hang,
    silent
};

struct Rule {
    Fault fault = Fault::none;
    int times = -1;
    int status = 0;
    std::string location;
    int retry_after = 0;
    int rate = 0;  // drip: bytes per second
};

const char* const kHtmlPage =
    "<!DOCTYPE html>\n<html><head><title>Welcome</title></head>\n"
    "<body><p>Please sign in to use this network.</p></body></html>\n";

// Sleeps in short steps so that a stopping mirror is never held up; false once it stops.
bool pause(const std::atomic<bool>& stopping, std::chrono::milliseconds total) {
    auto until = std::chrono::steady_clock::now() + total;
    while (!stopping) {
        auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds::zero()) return true;
        std::this_thread::sleep_for(
            std::min<std::chrono::nanoseconds>(left, std::chrono::milliseconds(20)));
    }
    return false;
}

// The server library listens with a backlog of 5: a burst of more connections than that has
// its SYNs dropped and retried a second later, which would show up as one-second stalls in
// every test with ten or more parallel downloads. Widen the backlog of our listening socket.
void widen_backlog(int port) {
    for (int fd = 0; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t len = sizeof listening;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening)
            continue;
        sockaddr_in addr{};
        socklen_t alen = sizeof addr;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &alen) == 0 &&
            addr.sin_family == AF_INET && ntohs(addr.sin_port) == port)
            ::listen(fd, 1024);
    }
}

}  // namespace

struct LoopbackMirror::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, Rule> rules;
    std::map<std::string, int> gets, heads, ranged;
    int total = 0;
    std::chrono::milliseconds latency{0};
    std::atomic<int> in_flight{0};
    std::atomic<int> peak{0};
    std::atomic<bool> stopping{false};  // ends drips and hangs

    // The rule that applies to this request (used up by one when counted).
    Rule take_rule(const std::string& path) {
        auto it = rules.find(path);
        if (it == rules.end() || it->second.times == 0) return {};
        Rule r = it->second;
        if (it->second.times > 0) --it->second.times;
        return r;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        int now = ++in_flight;
        for (int seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
        Rule rule;
        std::string content;
        bool found;
        std::chrono::milliseconds wait;
        {
            std::lock_guard lock(mutex);
            bool head = req.method == "HEAD";
            ++(head ? heads : gets)[req.path];
            if (!head) ++total;
            if (!head && req.has_header("Range")) ++ranged[req.path];
            rule = take_rule(req.path);
            auto f = files.find(req.path);
            found = f != files.end();
            if (found) content = f->second;
            wait = latency;
        }
        if (wait.count() > 0) std::this_thread::sleep_for(wait);
        // A hang holds a HEAD's answer back too, until the mirror stops; a silent path holds
        // back every answer.
        if ((req.method == "HEAD" && rule.fault == Fault::hang) || rule.fault == Fault::silent)
            pause(stopping, std::chrono::hours(1));
        // A portal's page, a drip and a hang answer every request whole, Range or not.
        if (rule.fault == Fault::html || rule.fault == Fault::drip || rule.fault == Fault::hang)
            const_cast<httplib::Request&>(req).ranges.clear();
        if (rule.fault == Fault::bare_partial && found && req.ranges.size() == 1) {
            bare_partial(const_cast<httplib::Request&>(req), std::move(content), res);
        } else {
            answer(rule, found, std::move(content), res);
        }
        --in_flight;
    }

    // The asked-for bytes with status 206 but no Content-Range. The server library adds that
    // header itself for every request that still lists its ranges, so they are taken off the
    // request (a mutable object the library made for this handler).
    static void bare_partial(httplib::Request& req, std::string content, httplib::Response& res) {
        auto [first, last] = req.ranges.front();
        req.ranges.clear();
        size_t from = first < 0 ? 0 : static_cast<size_t>(first);
        size_t to = last < 0 ? content.size() : static_cast<size_t>(last) + 1;
        from = std::min(from, content.size());
        to = std::clamp(to, from, content.size());
        res.status = 206;
        res.set_content(content.substr(from, to - from), "application/octet-stream");
    }

    void answer(const Rule& rule, bool found, std::string content, httplib::Response& res) {
        switch (rule.fault) {
            case Fault::html:
                res.set_content(kHtmlPage, "text/html");
                return;
            case Fault::drip:
            case Fault::hang:
                if (!found) break;
                return slow(rule, std::move(content), res);
            case Fault::status:
                res.status = rule.status;
                res.set_content("error", "text/plain");
                return;
            case Fault::redirect:
                res.status = rule.status;
                res.set_header("Location", rule.location);
                return;
            case Fault::too_many:
                res.status = 429;
                res.set_header("Retry-After", std::to_string(rule.retry_after));
                res.set_content("slow down", "text/plain");
                return;
            case Fault::truncate:
            case Fault::drop: {
                size_t size = content.size();
                size_t keep = rule.fault == Fault::truncate ? size / 2 : 0;
                auto body = std::make_shared<std::string>(std::move(content));
                res.set_content_provider(size, "application/octet-stream",
                                         [body, keep](size_t, size_t, httplib::DataSink& sink) {
                                             if (keep > 0) sink.write(body->data(), keep);
                                             return false;  // closes the connection
                                         });
                return;
            }
            case Fault::none:
            case Fault::silent:        // the mirror is stopping: whatever follows goes nowhere
            case Fault::bare_partial:  // a request without a Range is answered as usual
                break;
        }
        if (!found) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(std::move(content), "application/octet-stream");
    }

    // The full length announced, then the body a few bytes at a time at the rule's rate (or,
    // for a hang, nothing at all) until the client goes or the mirror stops.
    void slow(const Rule& rule, std::string content, httplib::Response& res) {
        auto body = std::make_shared<std::string>(std::move(content));
        bool hang = rule.fault == Fault::hang;
        int rate = std::max(1, rule.rate);
        size_t chunk = static_cast<size_t>(std::max(1, rate / 10));
        auto step = std::chrono::milliseconds(1000) * static_cast<long>(chunk) / rate;
        res.set_content_provider(
            body->size(), "application/octet-stream",
            [this, body, hang, chunk, step](size_t offset, size_t length, httplib::DataSink& sink) {
                if (hang) {
                    pause(stopping, std::chrono::hours(1));
                    return false;
                }
                if (offset >= body->size() || !pause(stopping, step)) return false;
                return sink.write(body->data() + offset,
                                  std::min({chunk, length, body->size() - offset}));
            });
    }
};

LoopbackMirror::LoopbackMirror() : s_(std::make_unique<State>()) {
    auto& srv = s_->server;
    srv.new_task_queue = [] { return new httplib::ThreadPool(160); };
    srv.set_keep_alive_max_count(100000);
    srv.set_tcp_nodelay(true);
    srv.set_keep_alive_timeout(10);
    srv.Get(".*",
            [this](const httplib::Request& req, httplib::Response& res) { s_->handle(req, res); });
    s_->port = srv.bind_to_any_port("127.0.0.1");
    widen_backlog(s_->port);
    s_->thread = std::thread([this] { s_->server.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The server starts its worker threads just before it accepts: one answered request
    // means they all exist, so tests that count threads see a settled process.
    httplib::Client("127.0.0.1", s_->port).Get("/");
    reset_counts();
}

LoopbackMirror::~LoopbackMirror() {
    s_->stopping = true;
    s_->server.stop();
    s_->thread.join();
}

std::string LoopbackMirror::base() const {
    return "http://127.0.0.1:" + std::to_string(port());
}
int LoopbackMirror::port() const {
    return s_->port;
}

void LoopbackMirror::put(const std::string& path, std::string content) {
    std::lock_guard lock(s_->mutex);
    s_->files[path] = std::move(content);
}

void LoopbackMirror::set_latency(std::chrono::milliseconds per_request) {
    std::lock_guard lock(s_->mutex);
    s_->latency = per_request;
}

void LoopbackMirror::fail(const std::string& path, int status, int times) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::status, times, status, {}, 0};
}

void LoopbackMirror::truncate(const std::string& path, int times) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::truncate, times, 0, {}, 0};
}

void LoopbackMirror::drop(const std::string& path, int times) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::drop, times, 0, {}, 0};
}

void LoopbackMirror::redirect(const std::string& path, const std::string& location, int status) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::redirect, -1, status, location, 0};
}

void LoopbackMirror::too_many(const std::string& path, int times, int retry_after_s) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::too_many, times, 429, {}, retry_after_s};
}

void LoopbackMirror::partial_without_range(const std::string& path) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::bare_partial, -1, 206, {}, 0};
}

void LoopbackMirror::html(const std::string& path, int times) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::html, times, 200, {}, 0, 0};
}

void LoopbackMirror::drip(const std::string& path, int bytes_per_second, int times) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::drip, times, 200, {}, 0, bytes_per_second};
}

void LoopbackMirror::silent(const std::string& path, int times) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::silent, times, 0, {}, 0, 0};
}

void LoopbackMirror::hang(const std::string& path, int times) {
    std::lock_guard lock(s_->mutex);
    s_->rules[path] = {Fault::hang, times, 200, {}, 0, 0};
}

void LoopbackMirror::clear_faults() {
    std::lock_guard lock(s_->mutex);
    s_->rules.clear();
}

namespace {
int count_of(const std::map<std::string, int>& m, const std::string& path) {
    auto it = m.find(path);
    return it == m.end() ? 0 : it->second;
}
}  // namespace

int LoopbackMirror::gets(const std::string& path) const {
    std::lock_guard lock(s_->mutex);
    return count_of(s_->gets, path);
}

int LoopbackMirror::heads(const std::string& path) const {
    std::lock_guard lock(s_->mutex);
    return count_of(s_->heads, path);
}

int LoopbackMirror::ranged_gets(const std::string& path) const {
    std::lock_guard lock(s_->mutex);
    return count_of(s_->ranged, path);
}

int LoopbackMirror::total_gets() const {
    std::lock_guard lock(s_->mutex);
    return s_->total;
}

int LoopbackMirror::max_in_flight() const {
    return s_->peak;
}

void LoopbackMirror::reset_counts() {
    std::lock_guard lock(s_->mutex);
    s_->gets.clear();
    s_->heads.clear();
    s_->ranged.clear();
    s_->total = 0;
    s_->peak = 0;
}

}  // namespace orv::test
