// The demo authentication service: the four Yggdrasil operations for one demo account, with
// the replies and error bodies of the real protocol. One instance per realm (the official
// server, the unified-login server), each with its own tokens. Thread-safe.
#pragma once
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orv::demo {

struct DemoAccount {
    std::string user;
    std::string password;
    std::string profile_name;
    std::string profile_id;      // 32 hex digits
    bool tokens_expire = false;  // every validate fails, so launchers must refresh
};

struct AuthReply {
    int status = 204;
    std::string body;  // empty with 204
};

class AccountService {
  public:
    explicit AccountService(DemoAccount account);

    // operation: "authenticate", "validate", "refresh" or "invalidate"; body: the request JSON.
    AuthReply handle(std::string_view operation, std::string_view body);

  private:
    using Json = nlohmann::ordered_json;
    AuthReply authenticate(const Json& request);
    AuthReply validate(const Json& request);
    AuthReply refresh(const Json& request);
    AuthReply invalidate(const Json& request);
    bool token_known(const Json& request) const;  // caller holds mutex_
    Json session(const std::string& access, const std::string& client, bool with_user) const;
    std::string new_token();

    DemoAccount account_;
    std::mutex mutex_;
    std::map<std::string, std::string> tokens_;  // access token -> client token
    std::mt19937_64 random_;
};

}  // namespace orv::demo
