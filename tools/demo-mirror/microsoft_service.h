// The demo stand-ins of the Microsoft chain: the identity platform's device code and token
// endpoints, Xbox Live user authentication and XSTS, and the game services' log-in, licence
// list and profile, for one demo account. Switches pick each documented failure. Thread-safe.
#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::demo {

struct MicrosoftSwitches {
    int pending_polls = 2;        // polls answered authorization_pending before the code approves
    int slow_down_polls = 0;      // the first polls answer slow_down instead
    std::string poll_error;       // answered once the code would approve: expired_token, ...
    long long xsts_error = 0;     // the XErr XSTS answers with (2148916233 ...); 0: none
    bool no_license = false;      // no licence and no profile
    bool refuse_refresh = false;  // every refresh token is turned down (invalid_grant)
    // The life a game token is announced with; 0: expired at once (the stand-in still accepts
    // it for a minute, so the log-in's own calls go through).
    int game_token_seconds = 86400;
    bool complete_uri = true;  // the device code names verification_uri_complete
    int interval = 5;          // the poll interval the device code names, seconds
};

struct MicrosoftRequest {
    std::string path;  // below the mirror's root, e.g. "/xbox-xsts/xsts/authorize"
    std::string body;  // a JSON request
    std::map<std::string, std::string> form;  // a form request's fields, decoded
    std::string authorization;                // the Authorization header
};

struct MicrosoftReply {
    int status = 404;
    std::string body;
    std::string type = "application/json; charset=utf-8";
};

class MicrosoftService {
  public:
    MicrosoftService(MicrosoftSwitches switches, std::string base_url);

    // Nothing (status 0) when the path is none of the stand-ins'.
    MicrosoftReply handle(std::string_view method, const MicrosoftRequest& request);

    // The switches, changed while serving (the control route, tests).
    void set_switches(const MicrosoftSwitches& switches);
    MicrosoftSwitches switches() const;
    int token_requests() const;  // at the token endpoint: polls and refreshes

  private:
    using Json = nlohmann::json;
    using Clock = std::chrono::steady_clock;
    struct Device {
        int polls = 0;
        bool used = false;
    };
    MicrosoftReply device_code();
    MicrosoftReply token(const std::map<std::string, std::string>& form);
    MicrosoftReply poll(const std::string& device_code);
    MicrosoftReply refresh(const std::string& refresh_token);
    MicrosoftReply issue_microsoft_tokens();
    MicrosoftReply user_authenticate(const Json& request);
    MicrosoftReply xsts_authorize(const Json& request);
    MicrosoftReply game_login(const Json& request);
    MicrosoftReply entitlements(const std::string& authorization);
    MicrosoftReply profile(const std::string& authorization);
    bool game_token_valid(const std::string& authorization) const;  // caller holds mutex_
    std::string new_token(std::string_view kind);

    std::string base_url_;
    mutable std::mutex mutex_;
    MicrosoftSwitches switches_;
    std::mt19937_64 random_;
    int token_requests_ = 0;
    std::map<std::string, Device> devices_;                 // device code -> its state
    std::set<std::string> microsoft_tokens_;                // access tokens
    std::set<std::string> refresh_tokens_;                  // live refresh tokens
    std::set<std::string> user_tokens_;                     // Xbox user tokens
    std::set<std::string> xsts_tokens_;                     // XSTS tokens
    std::map<std::string, Clock::time_point> game_tokens_;  // game token -> its end
};

// Sets one switch by its name ("xsts-error", "no-license", "refuse-refresh", "pending-polls",
// "slow-down-polls", "poll-error", "game-token-seconds", "complete-uri", "interval"); booleans
// are 0 or 1.
// False with error set on an unknown name or a bad value.
bool apply_microsoft_switch(MicrosoftSwitches& switches, const std::string& name,
                            const std::string& value, std::string& error);
// The names apply_microsoft_switch knows.
const std::vector<std::string>& microsoft_switch_names();

// "Bearer x" -> "x".
std::string bearer_token(std::string_view authorization);

}  // namespace orv::demo
