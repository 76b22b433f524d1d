/*
 * Plays an authentication service on a loopback port, answering sign-in, validation, renewal and
 * sign-out from accounts and tokens held in memory. A POST is recorded, then offered to the
 * configured fault, and reaches its handler only when no fault answers it. Handlers run on the
 * server's threads while the test changes settings from its own, so one mutex guards the accounts,
 * tokens, settings and recorded requests. The constructor returns once the server runs, and the
 * destructor wakes a held request before it joins the thread.
 */
#include "support/mock_auth_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

namespace orv::test {
namespace {

using json = nlohmann::ordered_json;

void send_json(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

void forbidden(httplib::Response& res, const std::string& message) {
    send_json(res, 403, {{"error", "ForbiddenOperationException"}, {"errorMessage", message}});
}

json profile_json(const MockProfile& p) {
    return {{"id", p.id}, {"name", p.name}};
}

// Parsing without exceptions turns malformed text into a value that is not an object, so bad JSON,
// arrays and plain values all become an empty object. The handlers then refuse them as missing
// credentials or tokens would be refused.
json parse_body(const httplib::Request& req) {
    json body = json::parse(req.body, nullptr, false);
    return body.is_object() ? body : json::object();
}

std::string text_of(const json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
    // Header names are compared without regard to case, and the first match wins.
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

MockAuthServer::MockAuthServer() : server_(std::make_unique<httplib::Server>()) {
    install_routes();
    // Quick shutdown: no connection lingers in a keep-alive wait when the server stops.
    server_->set_keep_alive_max_count(1);
    server_->set_read_timeout(1, 0);
    // The system picks a free port, so test programs running side by side do not collide. Binding
    // before the thread starts means the port is known by the time base() can be called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket listens already; waiting for the loop makes a later stop() reach it.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

MockAuthServer::~MockAuthServer() {
    {
        // The flag is set under the mutex so that a handler about to wait cannot miss the wake-up.
        // Without the notification, stopping could be held up by a NeverAnswer request for as long
        // as 60 seconds.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_cv_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string MockAuthServer::base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}
std::string MockAuthServer::official_auth() const {
    return base() + "/official";
}
std::string MockAuthServer::unified_api() const {
    return base() + "/api";
}
std::string MockAuthServer::unified_web() const {
    return base() + "/web";
}

void MockAuthServer::add_account(MockAccount account) {
    std::lock_guard lock(mutex_);
    accounts_.push_back(std::move(account));
}

// Plants a valid session directly, so a test can validate or refresh without signing in first.
void MockAuthServer::add_token(const std::string& access, const std::string& client,
                               const MockProfile& profile) {
    std::lock_guard lock(mutex_);
    tokens_.push_back({access, client, profile, true});
}

void MockAuthServer::expire_tokens() {
    std::lock_guard lock(mutex_);
    // Tokens are marked, not removed: validate refuses them from now on, but refresh still finds
    // them and can renew them.
    for (auto& t : tokens_) t.valid = false;
}

void MockAuthServer::set_refresh(RefreshMode mode) {
    std::lock_guard lock(mutex_);
    refresh_ = mode;
}

void MockAuthServer::set_fault(Fault fault, std::string only_path) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
    // Compared with the end of the request path, so "refresh" hits that endpoint under either
    // prefix, and an empty text matches every path.
    fault_path_ = std::move(only_path);
}

void MockAuthServer::set_agent(std::string bytes, int status) {
    std::lock_guard lock(mutex_);
    agent_ = std::move(bytes);
    agent_status_ = status;
}

void MockAuthServer::set_metadata(std::string json_text) {
    std::lock_guard lock(mutex_);
    metadata_ = std::move(json_text);
}

std::vector<RecordedRequest> MockAuthServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t MockAuthServer::count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return std::count_if(requests_.begin(), requests_.end(),
                         [&](const RecordedRequest& r) { return r.path == path; });
}

void MockAuthServer::clear_requests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::string MockAuthServer::unreachable_base() {
    // A port the system just handed out and took back: connecting is refused at once.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in the address is still zero, which asks the system to choose one; getsockname then
    // reads back the choice.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(port);
}

void MockAuthServer::record(const httplib::Request& req) {
    // The raw target is kept, so a query string would be part of what is recorded.
    RecordedRequest r{req.method, req.target, {}, req.body};
    for (const auto& [key, value] : req.headers) r.headers.emplace_back(key, value);
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(r));
}

void MockAuthServer::install_routes() {
    using Handler = void (MockAuthServer::*)(const httplib::Request&, httplib::Response&);
    auto post = [this](const std::string& pattern, Handler handler) {
        server_->Post(pattern,
                      [this, handler](const httplib::Request& req, httplib::Response& res) {
                          // Recording comes first, so requests answered by a fault are counted
                          // too.
                          record(req);
                          if (!apply_fault(req, res)) (this->*handler)(req, res);
                      });
    };
    // The prefixes are regular expressions: the second accepts any single path segment after
    // /api/, so one set of handlers serves both the official and the unified addresses.
    for (const std::string prefix : {"/official/", "/api/[^/]+/authserver/"}) {
        post(prefix + "authenticate", &MockAuthServer::authenticate);
        post(prefix + "validate", &MockAuthServer::validate);
        post(prefix + "refresh", &MockAuthServer::refresh);
        post(prefix + "invalidate", &MockAuthServer::invalidate);
    }
    // The two GET routes do not consult apply_fault; the agent's failures are set through its
    // status and bytes instead.
    server_->Get("/web/index/jar", [this](const httplib::Request& req, httplib::Response& res) {
        record(req);
        std::lock_guard lock(mutex_);
        res.status = agent_status_;
        res.set_content(agent_, "application/java-archive");
    });
    server_->Get("/api/[^/]+/", [this](const httplib::Request& req, httplib::Response& res) {
        record(req);
        std::lock_guard lock(mutex_);
        // The text goes out exactly as the test gave it, without being parsed, so it may also be
        // broken JSON.
        res.set_content(metadata_, "application/json");
    });
}

// True means the answer is already decided and the handler must not run. The lock is a unique_lock
// because the NeverAnswer wait has to release it; other requests and the destructor need the mutex
// meanwhile.
bool MockAuthServer::apply_fault(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    if (!req.path.ends_with(fault_path_)) return false;
    switch (fault_) {
        case Fault::None:
            return false;
        case Fault::NotJson:
            // No status is set, so this page arrives as a 200 even though its text speaks of a
            // 502.
            res.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
            return true;
        case Fault::Huge:
            // 50 << 20 is 52,428,800 bytes, sent in pieces of at most 65,536, so about 800 calls
            // produce it without holding the whole body in memory.
            res.set_content_provider(size_t{50} << 20, "application/json",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         std::string chunk(std::min<size_t>(length, 64 << 10), 'x');
                                         (void)offset;
                                         return sink.write(chunk.data(), chunk.size());
                                     });
            return true;
        case Fault::CutShort:
            res.set_content_provider(
                1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset > 0) return false;  // closes mid-body
                    // The opening text is 16 characters and the filler 84, so 100 of the 1000
                    // announced bytes are sent. The next call sees offset 100 and ends the
                    // connection.
                    std::string part = "{\"accessToken\":\"" + std::string(84, 'a');
                    return sink.write(part.data(), part.size());
                });
            return true;
        case Fault::NeverAnswer:
            stop_cv_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_; });
            return true;
        case Fault::Outage:
            res.status = 503;
            res.set_content("<html><body>503 Service Temporarily Unavailable</body></html>",
                            "text/html");
            return true;
    }
    return false;
}

void MockAuthServer::authenticate(const httplib::Request& req, httplib::Response& res) {
    json body = parse_body(req);
    std::lock_guard lock(mutex_);
    auto account = std::find_if(accounts_.begin(), accounts_.end(), [&](const MockAccount& a) {
        return a.username == text_of(body, "username");
    });
    // An unknown user and a wrong password get the same answer.
    if (account == accounts_.end() || account->password != text_of(body, "password"))
        return forbidden(res, "Invalid credentials. Invalid username or password.");
    // The counter is shared with refresh, so numbers do not repeat: a first sign-in gives
    // access-1, and renewing it gives renewed-2.
    ++issued_;
    std::string access = "access-" + std::to_string(issued_);
    std::string client = "client-" + std::to_string(issued_);
    json reply{{"accessToken", access}, {"clientToken", client}};
    json available = json::array();
    for (const auto& p : account->profiles) available.push_back(profile_json(p));
    reply["availableProfiles"] = available;
    // An account without profiles still receives tokens in the reply, but they are not stored, so
    // validating them later is refused. With several profiles the first is the selected one.
    if (!account->profiles.empty()) {
        reply["selectedProfile"] = profile_json(account->profiles.front());
        tokens_.push_back({access, client, account->profiles.front(), true});
    }
    if (!account->property_name.empty())
        reply["user"] = {
            {"id", "user-1"},
            {"properties",
             {{{"name", account->property_name}, {"value", account->property_value}}}}};
    send_json(res, 200, reply);
}

void MockAuthServer::validate(const httplib::Request& req, httplib::Response& res) {
    json body = parse_body(req);
    std::lock_guard lock(mutex_);
    // Only the access token decides; the client token in the request is not compared.
    bool ok = std::any_of(tokens_.begin(), tokens_.end(), [&](const Token& t) {
        return t.valid && t.access == text_of(body, "accessToken");
    });
    if (!ok) return forbidden(res, "Invalid token.");
    res.status = 204;
}

void MockAuthServer::refresh(const httplib::Request& req, httplib::Response& res) {
    json body = parse_body(req);
    std::lock_guard lock(mutex_);
    // Validity is not asked for here, which is what lets an expired token be renewed.
    auto token = std::find_if(tokens_.begin(), tokens_.end(), [&](const Token& t) {
        return t.access == text_of(body, "accessToken");
    });
    if (refresh_ == RefreshMode::Fail || token == tokens_.end())
        return forbidden(res, "Invalid token.");
    ++issued_;
    // The entry is changed in place, so the old access token stops working at once while the
    // client token and profile stay.
    token->access = "renewed-" + std::to_string(issued_);
    token->valid = true;
    json profile = profile_json(token->profile);
    // In List mode the selected profile is wrapped in an array of one, a different shape from the
    // plain object sent otherwise.
    json reply{
        {"accessToken", token->access},
        {"clientToken", token->client},
        {"selectedProfile", refresh_ == RefreshMode::List ? json::array({profile}) : profile}};
    send_json(res, 200, reply);
}

void MockAuthServer::invalidate(const httplib::Request& req, httplib::Response& res) {
    json body = parse_body(req);
    std::lock_guard lock(mutex_);
    // Removing nothing is no error: an unknown token gets the same 204.
    std::erase_if(tokens_,
                  [&](const Token& t) { return t.access == text_of(body, "accessToken"); });
    res.status = 204;
}

}  // namespace orv::test
