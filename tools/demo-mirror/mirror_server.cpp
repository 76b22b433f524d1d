#include "mirror_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>

#include "demo_names.h"
#include "platform/files.h"
#include "run_folder.h"
#include "startup/java_runtime.h"
#include "status_protocol.h"
#include "status_server.h"

namespace orv::demo {

struct DemoMirror::Reply {
    int status = 404;
    std::string body;
    std::string type = "text/plain; charset=utf-8";
    std::string location;
    std::string api_location{};  // "X-Authlib-Injector-API-Location"
};

namespace {

bool matches(const std::vector<std::string>& patterns, std::string_view path) {
    for (const std::string& p : patterns) {
        if (p.ends_with('*') ? path.starts_with(std::string_view(p).substr(0, p.size() - 1))
                             : path == p) {
            return true;
        }
    }
    return false;
}

// The mirror's second base serves the same files below its own prefix.
std::string without_alt_prefix(const std::string& path) {
    // The slash is part of the test but not of what is cut. With a prefix of "/alt", "/alt/a.jar"
    // becomes "/a.jar", while "/altitude" stays as it is.
    const std::string alt = std::string(kMirrorAltPrefix) + "/";
    return path.starts_with(alt) ? path.substr(kMirrorAltPrefix.size()) : path;
}

std::string html_page(std::string_view title) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title></head><body><h1>" + std::string(title) + "</h1></body></html>";
}

// "/prefix/op" -> "op" when path has that prefix, else empty.
std::string operation_after(std::string_view path, std::string_view prefix) {
    // With the prefix "/auth", "/auth/login" gives "login". "/auth", "/auth/" and "/authx/login"
    // all give an empty text, which callers take as no match.
    if (!path.starts_with(prefix) || path.size() <= prefix.size() || path[prefix.size()] != '/') {
        return {};
    }
    return std::string(path.substr(prefix.size() + 1));
}

void send_truncated(httplib::Response& res, const std::string& body, const std::string& type) {
    // The provider runs after the route handler has returned and its Reply is gone, so the lambda
    // shares ownership of a copy of the body.
    auto shared = std::make_shared<std::string>(body);
    res.set_content_provider(shared->size(), type.c_str(),
                             [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                 const size_t half = shared->size() / 2;
                                 // For an 11-byte body the length is announced as 11, half is 5,
                                 // and the first call at offset 0 sends 5 bytes. An offset at or
                                 // past half sends nothing.
                                 if (offset < half)
                                     sink.write(shared->data() + offset, half - offset);
                                 return false;  // closes the connection short of the length
                             });
}

}  // namespace

MirrorOptions default_mirror_options() {
    MirrorOptions o;
    o.files_dir = ORV_DEMO_FILES_DIR;
    o.account = {std::string(kDefaultUser), std::string(kDefaultPassword),
                 std::string(kDefaultProfileName), "0a1b2c3d4e5f60718293a4b5c6d7e8f9", false};
    o.unified_id = std::string(kDefaultUnifiedId);
    o.system_java = find_system_java();
    o.java_major = JAVA_程序主版本(o.system_java);
    return o;
}

DemoMirror::DemoMirror(MirrorOptions options) : options_(std::move(options)) {}

// Needed even after a failed start(): destroying a thread that is still joinable would terminate
// the process.
DemoMirror::~DemoMirror() {
    stop();
}

std::string DemoMirror::start() {
    std::string error;
    content_ =
        DemoContent::load(options_.files_dir, options_.java_major, options_.system_java, error);
    if (!content_) return error;
    official_ = std::make_unique<AccountService>(options_.account);
    unified_ = std::make_unique<AccountService>(options_.account);
    const std::string agent_path = options_.files_dir + "/authlib-injector-demo.jar";
    auto agent = platform::read_file(agent_path);
    if (!agent) return "missing demo file " + agent_path;
    injector_ = std::make_unique<InjectorSite>(options_.account, std::move(*agent));
    status_ = std::make_unique<StatusServer>(
        status_document({std::string(kVersion), 47, 20, 2, options_.account.profile_name}));
    error = status_->start(options_.host, options_.status_port);
    if (!error.empty()) return error;

    http_ = std::make_unique<httplib::Server>();
    install_routes();
    port_ = options_.port == 0
                ? http_->bind_to_any_port(options_.host)
                : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        status_->stop();
        return "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    }
    microsoft_ = std::make_unique<MicrosoftService>(options_.microsoft, base_url());
    auto ended = std::make_shared<std::atomic<bool>>(false);
    http_thread_ = std::thread([this, ended] {
        http_->listen_after_bind();
        *ended = true;
    });
    // stop() only reaches a server that is already running.
    while (!http_->is_running() && !*ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

void DemoMirror::stop() {
    {
        std::lock_guard lock(stop_lock_);
        stopping_ = true;
    }
    stopping_changed_.notify_all();
    if (http_) http_->stop();
    if (http_thread_.joinable()) http_thread_.join();
    if (status_) status_->stop();
}

int DemoMirror::status_port() const {
    return status_ ? status_->port() : 0;
}

std::string DemoMirror::base_url() const {
    // port_ is set by start(), so the URL is usable only after that call has succeeded.
    return "http://" + options_.host + ":" + std::to_string(port_);
}

void DemoMirror::install_routes() {
    // Enough workers for a multi-connection download run against one host.
    http_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    http_->set_keep_alive_max_count(1000);
    // Small answers on a reused connection go out at once rather than waiting on Nagle and the
    // client's delayed ACK (40 ms each). Set on the listener, which accepted sockets inherit.
    http_->set_tcp_nodelay(true);
    // Address reuse only: the library's default also shares the port with a live listener,
    // so a second mirror on a taken port would quietly split the requests with the first.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (options_.latency_ms > 0) {
            std::chrono::milliseconds latency(options_.latency_ms);
            if (options_.wait)
                options_.wait(latency);
            else
                std::this_thread::sleep_for(latency);
        }
        if (matches(options_.hang_paths, req.path)) {
            ++hung_;
            std::unique_lock lock(stop_lock_);
            stopping_changed_.wait(lock, [this] { return stopping_; });
            res.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!matches(options_.fail_paths, req.path))
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 500;
        res.set_content("demo mirror: failing on request\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    auto respond = [this](const httplib::Request& req, httplib::Response& res, Reply reply) {
        // A plain 200 is left to the library, which makes it 206 for a Range request.
        if (reply.status != 200) res.status = reply.status;
        if (!reply.location.empty()) res.set_header("Location", reply.location);
        if (!reply.api_location.empty())
            res.set_header("X-Authlib-Injector-API-Location", reply.api_location);
        if (reply.status == 204) return;
        if (reply.status == 200 && matches(options_.truncate_paths, req.path)) {
            send_truncated(res, reply.body, reply.type);
        } else {
            res.set_content(reply.body, reply.type.c_str());
        }
    };
    install_microsoft_routes();
    http_->Get(".*", [this, respond](const httplib::Request& req, httplib::Response& res) {
        respond(req, res, answer_get(req.path));
    });
    http_->Post(".*", [this, respond](const httplib::Request& req, httplib::Response& res) {
        respond(req, res, answer_post(req.path, req.body));
    });
    if (options_.log_requests) {
        http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
        });
    }
}

void DemoMirror::install_microsoft_routes() {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        MicrosoftRequest request{req.path, req.body, {}, req.get_header_value("Authorization")};
        if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
            for (const auto& [name, value] : req.params) request.form[name] = value;
        MicrosoftReply reply = microsoft_->handle(req.method, request);
        if (reply.status == 0) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        res.status = reply.status;
        if (!reply.body.empty()) res.set_content(reply.body, reply.type.c_str());
    };
    const std::string services = "(" + std::string(kMicrosoftLoginPrefix) + "/oauth2|" +
                                 std::string(kXboxUserPrefix) + "|" + std::string(kXboxXstsPrefix) +
                                 "|" + std::string(kGameServicesPrefix) + ")/.*";
    http_->Post(services, serve);
    http_->Get(services, serve);
    http_->Get(std::string(kMicrosoftLoginPrefix) + "/link",
               [](const httplib::Request&, httplib::Response& res) {
                   res.set_content(html_page("Microsoft 登录（演示）"), "text/html; charset=utf-8");
               });
    // Switches a running mirror over: POST /msa-demo/switches?xsts-error=2148916233 ...
    http_->Post("/msa-demo/switches", [this](const httplib::Request& req, httplib::Response& res) {
        std::string error;
        MicrosoftSwitches switches = microsoft_->switches();
        for (const auto& [name, value] : req.params) {
            if (!apply_microsoft_switch(switches, name, value, error)) {
                res.status = 400;
                res.set_content(error + "\n", "text/plain");
                return;
            }
        }
        microsoft_->set_switches(switches);
        res.set_content("ok\n", "text/plain");
    });
}

DemoMirror::Reply DemoMirror::answer_get(const std::string& request_path) const {
    const std::string path = without_alt_prefix(request_path);
    if (auto it = options_.replaced_files.find(path); it != options_.replaced_files.end())
        return {200, it->second, "application/java-archive", {}};
    if (const Payload* p = content_->file(path)) return {200, p->bytes, p->type, {}};
    if (const std::string* to = content_->redirect(path)) return {302, {}, "text/plain", *to};
    const std::string unified_root = std::string(kUnifiedApiPrefix) + "/" + options_.unified_id;
    if (path == unified_root || path == unified_root + "/") {
        return {200, metadata(), "application/json; charset=utf-8", {}};
    }
    const std::string web = std::string(kUnifiedWebPrefix) + "/" + options_.unified_id;
    if (path == web + "/loginreg") {
        return {200, html_page("统一通行证 - 注册与找回密码"), "text/html; charset=utf-8", {}};
    }
    if (path == std::string(kUpdatePrefix) + "/newver.ini") {
        return {200, options_.newest_version, "text/plain", {}};
    }
    if (path == "/doc" || path == "/release" || path == "/java") {
        return {200, html_page("OrvLauncher demo page " + path), "text/html; charset=utf-8", {}};
    }
    if (auto r = injector_->get(path, base_url()))
        return {r->status, r->body, r->type, {}, r->api_location};
    return {404, "not found\n", "text/plain", {}};
}

DemoMirror::Reply DemoMirror::answer_post(const std::string& path, const std::string& body) {
    AccountService* service = official_.get();
    std::string operation = operation_after(path, kOfficialAuthPrefix);
    if (operation.empty()) {
        service = unified_.get();
        operation = operation_after(
            path, std::string(kUnifiedApiPrefix) + "/" + options_.unified_id + "/authserver");
    }
    if (operation.empty()) {
        if (auto r = injector_->post(path, body)) return {r->status, r->body, r->type, {}, {}};
        return {404, "not found\n", "text/plain", {}};
    }
    AuthReply reply = service->handle(operation, body);
    return {reply.status, reply.body, "application/json; charset=utf-8", {}};
}

std::string DemoMirror::metadata() const {
    // Built anew for each request, because the status port is known only after start(). The
    // ordered type keeps the keys in the order written here.
    nlohmann::ordered_json doc = {
        {"meta",
         {{"serverName", "Orv 演示服务器"},
          {"serverIP", options_.host + ":" + std::to_string(status_port())},
          {"implementationName", "orv-demo-mirror"},
          {"implementationVersion", "1.0"}}},
        {"skinDomains", {options_.host}}};
    return doc.dump();
}

}  // namespace orv::demo
