// The JSON documents the demo mirror serves: the version manifest, the vanilla-style descriptor
// in the new argument form, its Forge-style child, the asset index and the installer
// catalogues. They name the official hosts of demo_names.h, as real ones do.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::demo {

using Json = nlohmann::ordered_json;

// A file in a Maven-like repository or an object store: its path below the repository root
// (no leading '/'), SHA-1 and size.
struct Artifact {
    std::string path;
    std::string sha1;
    size_t size = 0;
};
Artifact artifact_of(std::string path, std::string_view bytes);

// Asset name -> content.
using AssetList = std::vector<std::pair<std::string, std::string>>;
AssetList demo_assets();
Json asset_index(const AssetList& assets);

struct VanillaFiles {
    Artifact client;       // path: "v1/objects/<sha1>/client.jar" on the metadata host
    Artifact library;      // demo-lib
    Artifact native_jar;   // demo-native, classifier natives-linux
    Artifact asset_index;  // path: "v1/packages/<sha1>/demo.json" on the metadata host
};
// java_major > 0: the descriptor asks for that major Java version (javaVersion).
Json vanilla_descriptor(const VanillaFiles& files, int java_major);

struct ForgeFiles {
    Artifact layer;  // the child's own library, on the Forge file host below "/maven/"
};
Json forge_descriptor(const ForgeFiles& files);

// A Fabric- or Quilt-style loader build: its Maven coordinate, its profile's id, and its jar
// (a plain library on the official library host, which the launcher rewrites to the mirror).
struct LoaderBuild {
    std::string coordinate;  // "group:artifact:version"
    std::string id;
    Artifact jar;
};
// The metadata service's loader list for kVersion (Quilt's form carries no "stable").
Json loader_list(const LoaderBuild& build, bool with_stable);
// The profile JSON: a child of kVersion whose main class is the demo game's.
Json loader_profile(const LoaderBuild& build);

// descriptor: "v1/packages/<sha1>/demo-1.0.json" on the metadata host.
Json version_manifest(const Artifact& descriptor);
// A per-game-version build list of the demo version with one build.
Json build_list(std::string_view build);
Json forge_promos();
Json liteloader_list();
Json optifine_list();

// "https://" + host + "/" + path
std::string official_url(std::string_view host, std::string_view path);

}  // namespace orv::demo
