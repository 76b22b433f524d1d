// The demo's external skin site, of the kind the authlib-injector agent serves: a front page
// that names its API root (relative, or absolute on a second page), the metadata there, the
// Yggdrasil routes for a user with two profiles, profiles with textures on the skin domain,
// and the agent's download API with the demo agent jar. Thread-safe.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "yggdrasil.h"

namespace orv::demo {

struct SiteReply {
    int status = 200;
    std::string body;
    std::string type = "application/json; charset=utf-8";
    std::string api_location;  // sent as "X-Authlib-Injector-API-Location" when not empty
};

class InjectorSite {
  public:
    // `agent_jar`: the demo agent's bytes; `base_url`: "http://host:port" of the mirror.
    InjectorSite(DemoAccount account, std::string agent_jar);

    // Nothing for paths that are not the site's.
    std::optional<SiteReply> get(std::string_view path, const std::string& base_url) const;
    std::optional<SiteReply> post(std::string_view path, std::string_view body);

    std::string metadata(const std::string& base_url) const;
    std::string artifact_record(const std::string& base_url) const;

  private:
    std::optional<SiteReply> profile(std::string_view id, const std::string& base_url) const;

    DemoAccount account_;
    std::string agent_jar_;
    AccountService accounts_;
};

}  // namespace orv::demo
