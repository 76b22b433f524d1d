#include "support/endpoints.h"

#include <charconv>
#include <utility>

#include "endpoints_default.h"
#include "platform/files.h"
#include "support/profile_file.h"

namespace orv::support {

Endpoints default_endpoints() {
    Endpoints e;
    e.mirror = ORV_EP_MIRROR;
    e.mirror_alt = ORV_EP_MIRROR_ALT;
    e.mirror_api = ORV_EP_MIRROR_API;
    e.mirror_doc = ORV_EP_MIRROR_DOC;
    e.official_auth = ORV_EP_OFFICIAL_AUTH;
    e.official_meta = ORV_EP_OFFICIAL_META;
    e.official_piston_meta = ORV_EP_OFFICIAL_PISTON_META;
    e.official_piston_data = ORV_EP_OFFICIAL_PISTON_DATA;
    e.official_launcher = ORV_EP_OFFICIAL_LAUNCHER;
    e.official_libraries = ORV_EP_OFFICIAL_LIBRARIES;
    e.forge_files = ORV_EP_FORGE_FILES;
    e.forge_maven = ORV_EP_FORGE_MAVEN;
    e.neoforge_maven = ORV_EP_NEOFORGE_MAVEN;
    e.fabric_maven = ORV_EP_FABRIC_MAVEN;
    e.quilt_maven = ORV_EP_QUILT_MAVEN;
    e.liteloader_files = ORV_EP_LITELOADER_FILES;
    e.unified_api = ORV_EP_UNIFIED_API;
    e.unified_web = ORV_EP_UNIFIED_WEB;
    e.update_host = ORV_EP_UPDATE_HOST;
    e.release_thread = ORV_EP_RELEASE_THREAD;
    e.java_page = ORV_EP_JAVA_PAGE;
    e.fabric_meta = ORV_EP_FABRIC_META;
    e.quilt_meta = ORV_EP_QUILT_META;
    e.microsoft_login = ORV_EP_MICROSOFT_LOGIN;
    e.xbox_user_auth = ORV_EP_XBOX_USER_AUTH;
    e.xbox_xsts = ORV_EP_XBOX_XSTS;
    e.game_services = ORV_EP_GAME_SERVICES;
    e.msa_client_id = ORV_MSA_CLIENT_ID;
    e.authlib_injector_api = ORV_EP_AUTHLIB_INJECTOR_API;
    e.authlib_injector_download = ORV_EP_AUTHLIB_INJECTOR_DOWNLOAD;
    e.java_runtime_index = ORV_EP_JAVA_RUNTIME_INDEX;
    e.mirror_rate_limit = ORV_MIRROR_RATE_LIMIT;
    return e;
}

std::string fabric_meta_base(const Endpoints& e) {
    // Worked out at each call, so a mirror changed in the file also moves this address.
    return e.fabric_meta.empty() ? e.mirror + "/fabric-meta" : e.fabric_meta;
}

std::string authlib_injector_base(const Endpoints& e) {
    return e.authlib_injector_api.empty() ? e.mirror + "/mirrors/authlib-injector"
                                          : e.authlib_injector_api;
}

Endpoints load_endpoints(const std::string& run_folder) {
    Endpoints e = default_endpoints();
    auto content = platform::read_file(platform::join_path(run_folder, "endpoints.ini"));
    if (!content) return e;
    std::pair<const char*, std::string*> keys[] = {
        {"mirror", &e.mirror},
        {"mirror-alt", &e.mirror_alt},
        {"mirror-api", &e.mirror_api},
        {"mirror-doc", &e.mirror_doc},
        {"official-auth", &e.official_auth},
        {"official-meta", &e.official_meta},
        {"official-piston-meta", &e.official_piston_meta},
        {"official-piston-data", &e.official_piston_data},
        {"official-launcher", &e.official_launcher},
        {"official-libraries", &e.official_libraries},
        {"forge-files", &e.forge_files},
        {"forge-maven", &e.forge_maven},
        {"neoforge-maven", &e.neoforge_maven},
        {"fabric-maven", &e.fabric_maven},
        {"quilt-maven", &e.quilt_maven},
        {"liteloader-files", &e.liteloader_files},
        {"unified-api", &e.unified_api},
        {"unified-web", &e.unified_web},
        {"update-host", &e.update_host},
        {"release-thread", &e.release_thread},
        {"java-page", &e.java_page},
        {"fabric-meta", &e.fabric_meta},
        {"quilt-meta", &e.quilt_meta},
        {"microsoft-login", &e.microsoft_login},
        {"xbox-user-auth", &e.xbox_user_auth},
        {"xbox-xsts", &e.xbox_xsts},
        {"game-services", &e.game_services},
        {"msa-client-id", &e.msa_client_id},
        {"authlib-injector-api", &e.authlib_injector_api},
        {"authlib-injector-download", &e.authlib_injector_download},
        {"java-runtime-index", &e.java_runtime_index},
    };
    for (auto& [key, field] : keys) {
        std::string v = support::profile_find(*content, "endpoints", key);
        while (!v.empty() && v.back() == '/') v.pop_back();
        if (!v.empty()) *field = std::move(v);
    }
    std::string rate = support::profile_find(*content, "endpoints", "mirror-rate-limit");
    int n = 0;
    auto [p, ec] = std::from_chars(rate.data(), rate.data() + rate.size(), n);
    if (ec == std::errc() && p == rate.data() + rate.size() && n >= 0) e.mirror_rate_limit = n;
    return e;
}

}  // namespace orv::support
