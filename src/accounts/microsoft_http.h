// The exchanges of the Microsoft chain over the one HTTP request routine: form posts to the
// identity platform, JSON posts to Xbox Live and the game services, and authorised GETs.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "auth/http_request.h"

namespace orv::accounts {

struct ServiceReply {
    int status = 0;  // of the final reply; 0 when none arrived
    // The body as JSON; discarded (is_discarded()) when it is empty or not JSON.
    nlohmann::json document = nlohmann::json::value_t::discarded;

    // No answer of the service itself: nothing came back, or a 5xx.
    bool unreachable() const { return status == 0 || status >= 500; }
    bool success() const { return status >= 200 && status < 300 && document.is_object(); }
    // The text at key of an object document; empty when absent or not text.
    std::string text(std::string_view key) const;
};

// The text at key of an object; empty when it is not an object, or the member is absent or
// not text. Replies are untrusted: nothing here throws.
std::string json_text(const nlohmann::json& object, std::string_view key);
// The member at key of an object, or null.
const nlohmann::json& json_member(const nlohmann::json& object, std::string_view key);

using FormFields = std::vector<std::pair<std::string, std::string>>;

ServiceReply post_form(const std::string& url, const FormFields& fields,
                       const auth::HTTP限制& limits);
ServiceReply post_json(const std::string& url, const nlohmann::json& body,
                       const auth::HTTP限制& limits, const std::string& extra_headers = {});
// A GET with "Authorization: Bearer <token>".
ServiceReply get_authorised(const std::string& url, const std::string& token,
                            const auth::HTTP限制& limits);

}  // namespace orv::accounts
