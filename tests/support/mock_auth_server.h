// An in-process authentication server on 127.0.0.1 (ephemeral port) answering as the official
// Yggdrasil server (below /official) and as a unified-login service (API below /api/<id>/,
// web site below /web). It records every request and can be told to misbehave.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
class Request;
class Response;
}  // namespace httplib

namespace orv::test {

struct RecordedRequest {
    std::string method;
    std::string path;  // with the query, as requested
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string header(const std::string& name) const;  // first value, name case-insensitive
};

struct MockProfile {
    std::string name;
    std::string id;
};

struct MockAccount {
    std::string username;
    std::string password;
    std::vector<MockProfile> profiles;  // empty: an account that owns no game
    std::string property_name;          // first user property, when not empty
    std::string property_value;
};

class MockAuthServer {
  public:
    enum class RefreshMode {
        Object,  // selectedProfile as one object
        List,    // selectedProfile as a one-element list
        Fail,    // ForbiddenOperationException "Invalid token."
    };
    enum class Fault {
        None,
        NotJson,      // 200 with an HTML page
        Huge,         // 200 with a 50 MB body
        CutShort,     // announces 1000 bytes, sends 100, closes
        NeverAnswer,  // reads the request and stays silent until the server stops
        Outage,       // 503 with a proxy's HTML page
    };

    MockAuthServer();
    ~MockAuthServer();
    MockAuthServer(const MockAuthServer&) = delete;
    MockAuthServer& operator=(const MockAuthServer&) = delete;

    int port() const { return port_; }
    std::string base() const;           // http://127.0.0.1:<port>
    std::string official_auth() const;  // base() + "/official"
    std::string unified_api() const;    // base() + "/api"
    std::string unified_web() const;    // base() + "/web"

    void add_account(MockAccount account);
    // Makes a token pair valid (as if issued by a log-in).
    void add_token(const std::string& access, const std::string& client,
                   const MockProfile& profile);
    void expire_tokens();  // every token fails validation (refresh still works unless Fail)
    void set_refresh(RefreshMode mode);
    // Applies to every POST, or only to those whose path ends in only_path ("/refresh").
    void set_fault(Fault fault, std::string only_path = "");
    void set_agent(std::string bytes, int status = 200);  // GET /web/index/jar
    void set_metadata(std::string json);                  // GET /api/<id>/

    std::vector<RecordedRequest> requests() const;
    size_t count(const std::string& path) const;
    void clear_requests();

    // A base address on which nothing listens.
    static std::string unreachable_base();

  private:
    struct Token {
        std::string access, client;
        MockProfile profile;
        bool valid = true;
    };
    void install_routes();
    void record(const httplib::Request& req);
    bool apply_fault(const httplib::Request& req, httplib::Response& res);
    void authenticate(const httplib::Request& req, httplib::Response& res);
    void validate(const httplib::Request& req, httplib::Response& res);
    void refresh(const httplib::Request& req, httplib::Response& res);
    void invalidate(const httplib::Request& req, httplib::Response& res);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stop_cv_;
    bool stopping_ = false;
    std::vector<RecordedRequest> requests_;
    std::vector<MockAccount> accounts_;
    std::vector<Token> tokens_;
    int issued_ = 0;
    RefreshMode refresh_ = RefreshMode::Object;
    Fault fault_ = Fault::None;
    std::string fault_path_;
    std::string agent_;
    int agent_status_ = 404;
    std::string metadata_;
};

}  // namespace orv::test
