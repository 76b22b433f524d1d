// The demo mirror: one loopback HTTP server that plays the download mirror, the official
// authentication server, the unified-login service (API, web pages, agent file), the update
// host, and a TCP status server for the demo game server. Tests start it in-process; the
// orv-demo-mirror binary wraps it.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "demo_content.h"
#include "injector_site.h"
#include "microsoft_service.h"
#include "yggdrasil.h"

namespace httplib {
class Server;
}

namespace orv::demo {

class StatusServer;

struct MirrorOptions {
    std::string host = "127.0.0.1";
    int port = 0;         // 0 = ephemeral
    int status_port = 0;  // 0 = ephemeral
    std::string files_dir;
    DemoAccount account;
    std::string unified_id;
    std::string newest_version = "234";  // served as newver.ini: the launcher's own number
    // The major Java version the game version's descriptor asks for; 0: it names none.
    int java_major = 0;
    std::string system_java;  // what the demo runtime's bin/java runs
    // Test switches. A path ending in '*' matches every path with that prefix.
    std::vector<std::string> fail_paths;      // answered 500
    std::vector<std::string> truncate_paths;  // full Content-Length, half the body, then closed
    // Answered only when the mirror stops (the client gives up first): an install hangs there.
    std::vector<std::string> hang_paths;
    // Bodies served in place of the demo content's (or beside it) at these paths.
    std::map<std::string, std::string> replaced_files;
    int latency_ms = 0;  // added before every answer
    // How the latency is waited; empty: a sleep. Tests record the waits instead of timing them.
    std::function<void(std::chrono::milliseconds)> wait;
    bool log_requests = false;    // one line per request on stderr
    MicrosoftSwitches microsoft;  // the Microsoft stand-ins' failures
};

// The demo account, unified-login id and files folder the binary uses by default, and the
// major version of the system's Java as the one the game version asks for.
MirrorOptions default_mirror_options();

class DemoMirror {
  public:
    explicit DemoMirror(MirrorOptions options);
    ~DemoMirror();
    DemoMirror(const DemoMirror&) = delete;
    DemoMirror& operator=(const DemoMirror&) = delete;

    // Loads the content, binds both ports and starts serving. Empty text on success.
    std::string start();
    void stop();

    int port() const { return port_; }
    int status_port() const;
    std::string base_url() const;  // "http://127.0.0.1:PORT"
    const MirrorOptions& options() const { return options_; }
    const DemoContent& content() const { return *content_; }
    // The Microsoft stand-ins, whose switches may change while serving (after start()).
    MicrosoftService& microsoft() { return *microsoft_; }
    // Requests that arrived at a hanging path so far.
    int hung_requests() const { return hung_; }

  private:
    void install_routes();
    void install_microsoft_routes();
    struct Reply;
    Reply answer_get(const std::string& path) const;
    Reply answer_post(const std::string& path, const std::string& body);
    std::string metadata() const;

    MirrorOptions options_;
    std::optional<DemoContent> content_;
    std::unique_ptr<AccountService> official_;
    std::unique_ptr<AccountService> unified_;
    std::unique_ptr<MicrosoftService> microsoft_;
    std::unique_ptr<InjectorSite> injector_;
    std::unique_ptr<StatusServer> status_;
    std::unique_ptr<httplib::Server> http_;
    std::thread http_thread_;
    int port_ = 0;
    std::atomic<int> hung_{0};
    std::mutex stop_lock_;
    std::condition_variable stopping_changed_;
    bool stopping_ = false;
};

}  // namespace orv::demo
