// Network endpoints. Defaults are build settings (the real services); a file "endpoints.ini"
// in the run folder, section [endpoints], overrides any of them at run time.
#pragma once
#include <string>

namespace orv::support {

struct Endpoints {
    std::string mirror;         // {mirror}: scheme://host[:port][/path], no trailing '/'
    std::string mirror_alt;     // {mirror-alt}
    std::string mirror_api;     // {mirror-api}
    std::string mirror_doc;     // {mirror-doc}
    std::string official_auth;  // {official-auth}
    // The official hosts, only ever rewritten to the mirror: bare host names (a Maven base
    // that lives below a path keeps it, "maven.neoforged.net/releases"), matched in their
    // "https://" and "http://" forms. Empty: no rule for it.
    std::string official_meta;         // {official-meta}: the metadata host of older descriptors
    std::string official_piston_meta;  // {official-piston-meta}: asset indexes, descriptors
    std::string official_piston_data;  // {official-piston-data}: client jars, mappings
    std::string official_launcher;     // {official-launcher}: client jars of older descriptors
    std::string official_libraries;    // {official-libraries}
    std::string forge_files;           // {forge-files}
    std::string forge_maven;           // {forge-maven}
    std::string neoforge_maven;        // {neoforge-maven}
    std::string fabric_maven;          // {fabric-maven}
    std::string quilt_maven;           // {quilt-maven}
    std::string liteloader_files;      // {liteloader-files}
    std::string unified_api;           // {unified-api}
    std::string unified_web;           // {unified-web}
    std::string update_host;           // {update-host}
    std::string release_thread;        // {release-thread}
    std::string java_page;             // {java-page}
    std::string fabric_meta;           // {fabric-meta}; empty: {mirror}/fabric-meta
    std::string quilt_meta;            // {quilt-meta}
    std::string microsoft_login;       // {microsoft-login}: the identity platform's consumer tenant
    std::string xbox_user_auth;        // {xbox-user-auth}
    std::string xbox_xsts;             // {xbox-xsts}
    std::string game_services;         // {game-services}
    std::string msa_client_id;         // {msa-client-id}: the OAuth application id; may be empty
    // The authlib-injector agent's download API: the mirror's form by default, the project's
    // own as the fallback.
    std::string authlib_injector_api;       // {authlib-injector-api}; empty: the mirror's form
    std::string authlib_injector_download;  // {authlib-injector-download}
    // {java-runtime-index}: the official address of the Java runtime index (rewritten to the
    // mirror like every metadata address).
    std::string java_runtime_index;
    int mirror_rate_limit = 20;  // requests per second to the mirror's own hosts; 0 = no cap
};

Endpoints default_endpoints();

// The Fabric metadata service: {fabric-meta} when named, else the mirror's copy of it.
std::string fabric_meta_base(const Endpoints& e);

// The agent's download API: {authlib-injector-api} when named, else
// {mirror}/mirrors/authlib-injector.
std::string authlib_injector_base(const Endpoints& e);

// Defaults overridden by run_folder/endpoints.ini. Keys are the names above with '-' as in
// "mirror-alt", plus "mirror-rate-limit". Trailing '/' of a value is dropped.
Endpoints load_endpoints(const std::string& run_folder);

}  // namespace orv::support
