/*
 * Plays a skin site with its log-in API and the download service for the agent jar, all on the
 * mirror's own port. GET requests are matched by path and answered from the account and the jar
 * given at construction; POST requests below the log-in prefix go to the account service. Both
 * return nothing for a path they do not know. Absolute URLs are built from the base_url passed
 * with each GET, so the site stores no address of its own.
 */
#include "injector_site.h"

#include <nlohmann/json.hpp>

#include "demo_names.h"
#include "startup/base64.h"

namespace orv::demo {
namespace {

using Json = nlohmann::ordered_json;

// A 64 x 64 skin: a face on a blue head, a green body.
const std::string& skin_png() {
    // The length is passed because the data contains zero bytes; without it the string would end
    // at the first one. Being static, it is built once and can be returned by reference.
    static const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00"
        "\x00\x40\x00\x00\x00\x40\x08\x06\x00\x00\x00\xaa\x69\x71\xde\x00\x00\x00"
        "\x76\x49\x44\x41\x54\x78\xda\xed\xd0\x31\x01\x00\x11\x00\x00\x40\x89\x0c"
        "\xbf\x8a\x62\xd7\xe2\x0b\x48\xa1\x96\x34\x24\x60\xc7\x0d\x57\xe0\x42\xca"
        "\x75\xbc\x2c\x08\x10\x20\x40\x80\x00\x01\x02\x96\x7a\x2b\x5b\x02\x04\x08"
        "\x10\x20\x40\x80\x80\x73\x03\xe2\xff\x8d\x97\x09\x10\x20\x40\x80\x00\x01"
        "\x02\x04\x08\x10\x20\x40\x80\x00\x01\x02\x04\x08\x10\x20\x40\x80\x00\x01"
        "\x02\x04\x08\x10\x20\x40\x80\x00\x01\x02\x04\x08\x10\x20\x40\x80\x00\x01"
        "\x02\x04\x08\x10\x20\x40\x80\x00\x01\x17\x9a\xe9\x98\xfd\x83\x83\x1f\x35"
        "\x0c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        175);
    return png;
}

constexpr std::string_view kFrontPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Orv 演示皮肤站</title></head>"
    "<body><h1>Orv 演示皮肤站</h1><p>把本站地址添加到启动器即可登录。</p></body></html>";

// The site's own key is never used to sign anything here: a stand-in text of the right form.
constexpr std::string_view kPublicKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAb3J2LWRlbW8tc2tpbi1zaXRlLWtleS0wMDAwMDAwMDA=\n"
    "-----END PUBLIC KEY-----\n";

std::string api_root(const std::string& base_url) {
    return base_url + std::string(kSkinSiteApi);
}

// Used both for the URL in the artifact record and for matching the request in get, so the two
// cannot drift apart. The "1" in the path is the build_number of that record.
std::string jar_path() {
    return std::string(kInjectorMirrorPrefix) + "/artifact/1/authlib-injector-" +
           std::string(kInjectorVersion) + ".jar";
}

// "http://127.0.0.1:PORT" -> "127.0.0.1": the skin domain of the textures served here.
std::string host_of(const std::string& base_url) {
    // Needs a base_url with "://" in it. Without a port the second find returns npos and substr
    // keeps the whole rest.
    std::string host = base_url.substr(base_url.find("://") + 3);
    return host.substr(0, host.find(':'));
}

SiteReply html(std::string location) {
    return {200, std::string(kFrontPage), "text/html; charset=utf-8", std::move(location)};
}

}  // namespace

InjectorSite::InjectorSite(DemoAccount account, std::string agent_jar)
    : account_(std::move(account)), agent_jar_(std::move(agent_jar)), accounts_([this] {
          // Reads account_, so that member must be declared before accounts_ in the class: members
          // are initialised in order of declaration. Only this copy gets the second profile;
          // account_ itself stays as given, and profile() checks the second id on its own.
          DemoAccount a = account_;
          a.more_profiles = {{std::string(kSecondProfileId), std::string(kSecondProfileName)}};
          return a;
      }()) {}

// The skin domain comes from the same base_url as the texture URLs in profile(), so the host a
// launcher is told to accept is the one those URLs name.
std::string InjectorSite::metadata(const std::string& base_url) const {
    Json doc = {{"meta",
                 {{"serverName", "Orv 演示皮肤站"},
                  {"implementationName", "orv-demo-mirror"},
                  {"implementationVersion", "1.0"},
                  {"links",
                   {{"homepage", base_url + std::string(kSkinSitePrefix) + "/"},
                    {"register", base_url + std::string(kSkinSitePrefix) + "/register"}}}}},
                {"skinDomains", Json::array({host_of(base_url)})},
                {"signaturePublickey", kPublicKey}};
    return doc.dump();
}

// The checksum is taken over the same bytes that get serves at jar_path(), so a download can be
// verified against this record.
std::string InjectorSite::artifact_record(const std::string& base_url) const {
    Json doc = {{"build_number", 1},
                {"version", kInjectorVersion},
                {"release_time", "2026-01-01T00:00:00+00:00"},
                {"download_url", base_url + jar_path()},
                {"checksums", {{"sha256", sha256_hex(agent_jar_)}}}};
    return doc.dump();
}

std::optional<SiteReply> InjectorSite::get(std::string_view path,
                                           const std::string& base_url) const {
    const std::string site(kSkinSitePrefix);
    const std::string api(kSkinSiteApi);
    // The front page names the API root relative to itself; the second page names it whole.
    if (path == site || path == site + "/") return html("api/yggdrasil/");
    if (path == site + "/absolute") return html(api_root(base_url));
    // The API root names itself too, as such servers do: a launcher must not go round.
    if (path == api || path == api.substr(0, api.size() - 1))
        return SiteReply{200, metadata(base_url), "application/json; charset=utf-8", api};
    const std::string profile_prefix = api + "sessionserver/session/minecraft/profile/";
    // What follows the prefix is taken whole as the profile id, and profile() decides whether it
    // is known.
    if (path.starts_with(profile_prefix))
        return profile(path.substr(profile_prefix.size()), base_url);
    // The rest of the path is not looked at: each profile's texture URL ends in its id, yet all of
    // them get the same picture.
    if (path.starts_with(site + "/textures/")) return SiteReply{200, skin_png(), "image/png", {}};
    const std::string mirror(kInjectorMirrorPrefix);
    if (path == mirror + "/artifact/latest.json" || path == mirror + "/artifact/1.json")
        return SiteReply{200, artifact_record(base_url), "application/json", {}};
    if (path == jar_path()) return SiteReply{200, agent_jar_, "application/java-archive", {}};
    return std::nullopt;
}

// Strips the prefix before passing the request on: "/skin/api/yggdrasil/authserver/authenticate"
// reaches the account service as "authenticate". Its status and body are returned unchanged.
std::optional<SiteReply> InjectorSite::post(std::string_view path, std::string_view body) {
    const std::string prefix = std::string(kSkinSiteApi) + "authserver/";
    if (!path.starts_with(prefix)) return std::nullopt;
    AuthReply reply = accounts_.handle(path.substr(prefix.size()), body);
    return SiteReply{reply.status, reply.body, "application/json; charset=utf-8", {}};
}

std::optional<SiteReply> InjectorSite::profile(std::string_view id,
                                               const std::string& base_url) const {
    // An empty name marks an unknown id, which is answered with status 204 and no body rather than
    // with nothing, because the path does belong to this site.
    std::string name;
    if (id == account_.profile_id) name = account_.profile_name;
    if (id == kSecondProfileId) name = kSecondProfileName;
    if (name.empty()) return SiteReply{204, {}, "text/plain", {}};
    // This document travels as text inside the next one: it is dumped, base64-encoded and stored
    // as the value of the "textures" property. The fixed timestamp keeps the reply identical for
    // the same id and base_url.
    Json textures = {
        {"timestamp", 1767225600000},
        {"profileId", id},
        {"profileName", name},
        {"textures",
         {{"SKIN",
           {{"url", base_url + std::string(kSkinSitePrefix) + "/textures/" + std::string(id)}}}}}};
    Json doc = {{"id", id},
                {"name", name},
                {"properties",
                 Json::array({{{"name", "textures"}, {"value", base64_encode(textures.dump())}}})}};
    return SiteReply{200, doc.dump(), "application/json; charset=utf-8", {}};
}

}  // namespace orv::demo
