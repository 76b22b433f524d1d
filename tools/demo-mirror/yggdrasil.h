// The demo authentication service: the four Yggdrasil operations for one demo account, with
// the replies and error bodies of the real protocol. One instance per realm (the official
// server, the unified-login server), each with its own tokens. Thread-safe.
#pragma once
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::demo {

struct DemoProfile {
    std::string id;  // 32 hex digits
    std::string name;
};

struct DemoAccount {
    std::string user;
    std::string password;
    std::string profile_name;
    std::string profile_id;      // 32 hex digits
    bool tokens_expire = false;  // every validate fails, so launchers must refresh
    // Further profiles of the same user. With any, a log-in lists them all and selects none:
    // the launcher binds its token to one with a refresh that names "selectedProfile".
    std::vector<DemoProfile> more_profiles{};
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
    struct Token {
        std::string client;
        int profile = 0;  // index into profiles(); -1: not bound to one yet
    };
    // The access token's entry when the request's tokens are known (caller holds mutex_).
    const Token* token_of(const Json& request) const;
    std::vector<DemoProfile> profiles() const;
    Json session(const std::string& access, const Token& token, bool with_user) const;
    std::string new_token();

    DemoAccount account_;
    std::mutex mutex_;
    std::map<std::string, Token> tokens_;  // by access token
    std::mt19937_64 random_;
};

}  // namespace orv::demo
