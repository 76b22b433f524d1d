/*
 * Runs an https server on its own thread, with a key and self-signed certificate made in the
 * constructor and written out as PEM for clients. Each GET goes to State::answer, which looks its
 * path up in a table that put, redirect and hang may change while the server runs. One mutex
 * guards that table and the stop flag. The destructor must release hanging requests before it can
 * join the thread.
 */
#include "support/tls_server.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace orv::test {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// The certificate is passed as both issuer and subject, since it signs itself.
void add_extension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A self-signed CA certificate for 127.0.0.1, valid from a day ago for a day.
Cert make_certificate(EVP_PKEY* key) {
    Cert cert(X509_new());
    // Versions count from zero: 2 means X.509 v3, the first that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    add_extension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    // Clients that connect to an IP address match it against this entry.
    add_extension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes last because the signature covers every field and extension set above.
    X509_sign(cert.get(), key, EVP_sha256());
    return cert;
}

}  // namespace

struct Route {
    int status = 200;  // 0: never answers
    // The body for status 200, the Location header for other non-zero statuses.
    std::string body_or_location;
};

struct TlsServer::State {
    Key key;
    Cert cert;
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, Route> routes;

    void answer(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex);
        auto it = routes.find(req.path);
        if (it == routes.end()) {
            res.status = 404;
        } else if (it->second.status == 0) {
            // Waiting releases the mutex, so other requests and route changes proceed while this
            // one hangs.
            stopped.wait(lock, [this] { return stopping; });
            res.status = 503;
        } else if (it->second.status == 200) {
            res.set_content(it->second.body_or_location, "application/octet-stream");
        } else {
            res.status = it->second.status;
            res.set_header("Location", it->second.body_or_location);
        }
    }
};

// ca_file_ can use folder_ because the class declares folder_ first.
TlsServer::TlsServer() : ca_file_(folder_ / "ca.pem"), s_(std::make_unique<State>()) {
    s_->key.reset(EVP_EC_gen("P-256"));
    if (!s_->key) throw std::runtime_error("no test key");
    s_->cert = make_certificate(s_->key.get());
    FILE* pem = std::fopen(ca_file_.c_str(), "w");
    if (!pem) throw std::runtime_error("cannot write " + ca_file_);
    PEM_write_X509(pem, s_->cert.get());
    std::fclose(pem);
    s_->server = std::make_unique<httplib::SSLServer>(s_->cert.get(), s_->key.get());
    auto answer = [s = s_.get()](const httplib::Request& req, httplib::Response& res) {
        s->answer(req, res);
    };
    s_->server->Get(".*", answer);  // HEAD requests are answered by it too
    // Bound and listening from here on: connections wait in the backlog until the loop runs.
    s_->port = s_->server->bind_to_any_port("127.0.0.1");
    if (s_->port <= 0) throw std::runtime_error("no port for the test server");
    s_->thread = std::thread([this] { s_->server->listen_after_bind(); });
}

TlsServer::~TlsServer() {
    {
        // Set under the mutex, so a handler about to wait cannot miss the wake-up.
        std::lock_guard lock(s_->mutex);
        s_->stopping = true;
    }
    s_->stopped.notify_all();
    // The listening loop waits for running handlers before it returns, so a request still hanging
    // here would block the join.
    s_->server->stop();
    s_->thread.join();
}

std::string TlsServer::base() const {
    return "https://127.0.0.1:" + std::to_string(s_->port);
}

void TlsServer::put(const std::string& path, std::string content) {
    std::lock_guard lock(s_->mutex);
    s_->routes[path] = {200, std::move(content)};
}

// The status must be neither 0 nor 200: answer would hang on the first and send the location as a
// body for the second.
void TlsServer::redirect(const std::string& path, const std::string& location, int status) {
    std::lock_guard lock(s_->mutex);
    s_->routes[path] = {status, location};
}

void TlsServer::hang(const std::string& path) {
    std::lock_guard lock(s_->mutex);
    s_->routes[path] = {0, {}};
}

}  // namespace orv::test
