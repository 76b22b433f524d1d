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
    e.official_libraries = ORV_EP_OFFICIAL_LIBRARIES;
    e.forge_files = ORV_EP_FORGE_FILES;
    e.unified_api = ORV_EP_UNIFIED_API;
    e.unified_web = ORV_EP_UNIFIED_WEB;
    e.update_host = ORV_EP_UPDATE_HOST;
    e.release_thread = ORV_EP_RELEASE_THREAD;
    e.java_page = ORV_EP_JAVA_PAGE;
    e.fabric_meta = ORV_EP_FABRIC_META;
    e.quilt_meta = ORV_EP_QUILT_META;
    e.java_runtime_index = ORV_EP_JAVA_RUNTIME_INDEX;
    e.mirror_rate_limit = ORV_MIRROR_RATE_LIMIT;
    return e;
}

std::string fabric_meta_base(const Endpoints& e) {
    return e.fabric_meta.empty() ? e.mirror + "/fabric-meta" : e.fabric_meta;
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
        {"official-libraries", &e.official_libraries},
        {"forge-files", &e.forge_files},
        {"unified-api", &e.unified_api},
        {"unified-web", &e.unified_web},
        {"update-host", &e.update_host},
        {"release-thread", &e.release_thread},
        {"java-page", &e.java_page},
        {"fabric-meta", &e.fabric_meta},
        {"quilt-meta", &e.quilt_meta},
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
