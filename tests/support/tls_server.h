// An https server on 127.0.0.1 with a certificate made for this run (self-signed, for the
// address 127.0.0.1). Clients trust it only when handed ca_file(); otherwise it stands for a
// peer whose certificate does not check out. Serves fixed bodies and redirects.
#pragma once
#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace orv::test {

class TlsServer {
  public:
    TlsServer();
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    std::string base() const;                                // "https://127.0.0.1:<port>"
    const std::string& ca_file() const { return ca_file_; }  // the certificate, PEM

    void put(const std::string& path, std::string content);
    void redirect(const std::string& path, const std::string& location, int status = 302);
    void hang(const std::string& path);  // the request is read, and never answered

    struct State;

  private:
    TempFolder folder_;
    std::string ca_file_;
    std::unique_ptr<State> s_;
};

}  // namespace orv::test
