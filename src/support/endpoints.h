// Network endpoints. Defaults are build settings (the real services); a file "endpoints.ini"
// in the run folder, section [endpoints], overrides any of them at run time.
#pragma once
#include <string>

namespace orv::support {

struct Endpoints {
    std::string mirror;              // {mirror}: scheme://host[:port][/path], no trailing '/'
    std::string mirror_alt;          // {mirror-alt}
    std::string mirror_api;          // {mirror-api}
    std::string mirror_doc;          // {mirror-doc}
    std::string official_auth;       // {official-auth}
    std::string official_meta;       // {official-meta}: bare host name
    std::string official_libraries;  // {official-libraries}: bare host name
    std::string forge_files;         // {forge-files}: bare host name
    std::string unified_api;         // {unified-api}
    std::string unified_web;         // {unified-web}
    std::string update_host;         // {update-host}
    std::string release_thread;      // {release-thread}
    std::string java_page;           // {java-page}
    std::string fabric_meta;         // {fabric-meta}; empty: {mirror}/fabric-meta
    std::string quilt_meta;          // {quilt-meta}
    // {java-runtime-index}: the official address of the Java runtime index (rewritten to the
    // mirror like every metadata address).
    std::string java_runtime_index;
    int mirror_rate_limit = 20;  // requests per second to the mirror's own hosts; 0 = no cap
};

Endpoints default_endpoints();

// The Fabric metadata service: {fabric-meta} when named, else the mirror's copy of it.
std::string fabric_meta_base(const Endpoints& e);

// Defaults overridden by run_folder/endpoints.ini. Keys are the names above with '-' as in
// "mirror-alt", plus "mirror-rate-limit". Trailing '/' of a value is dropped.
Endpoints load_endpoints(const std::string& run_folder);

}  // namespace orv::support
