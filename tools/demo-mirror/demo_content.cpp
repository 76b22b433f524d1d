/*
 * Builds the mirror's fixed HTTP content in memory and looks it up by request path. The load step
 * reads the jars first and then derives hashes, descriptors and catalogues from their bytes,
 * because a document that names a file needs its SHA-1 and size before it can be written. Files go
 * into one map through add and add_library, redirects straight into a second; both are keyed by
 * paths that start with '/'. After loading, the public methods only read, so the pointers that
 * file and redirect return last as long as the object does.
 */
#include "demo_content.h"

#include "demo_names.h"
#include "demo_runtime.h"
#include "descriptors.h"
#include "platform/files.h"

namespace orv::demo {
namespace {

// Raw bytes of the built files, held only until load has copied them into the served paths.
struct Jars {
    std::string client, library, native_jar, layer, extra, agent, installer, backgrounds;
    std::string branch_installer, branch_universal, modern_forge, neoforge, skin;
};

// The jars CMake builds into the files folder, by file name.
std::optional<Jars> read_jars(const std::string& dir, std::string& error) {
    Jars jars;
    const std::pair<const char*, std::string*> wanted[] = {
        {"demo-1.0.jar", &jars.client},
        {"demo-lib-1.0.jar", &jars.library},
        {"demo-native-1.0-natives-linux.jar", &jars.native_jar},
        {"forge-layer.jar", &jars.layer},
        {"demo-extra-1.0.jar", &jars.extra},
        {"nide8auth.jar", &jars.agent},
        {"forge-demo-1.0-1.0.0-installer.jar", &jars.installer},
        {"orvbg.zip", &jars.backgrounds},
        {"forge-demo-1.0-1.0.1-demo-installer.jar", &jars.branch_installer},
        {"forge-demo-1.0-1.0.1-demo-universal.jar", &jars.branch_universal},
        {"modern-forge-installer.jar", &jars.modern_forge},
        {"modern-neoforge-installer.jar", &jars.neoforge},
        {"demo-skin.png", &jars.skin},
    };
    // An empty file counts as missing. The loop stops at the first bad one, so error names a
    // single path and no half-filled Jars gets out.
    for (const auto& [name, target] : wanted) {
        auto bytes = platform::read_file(platform::join_path(dir, name));
        if (!bytes || bytes->empty()) {
            error = "demo file missing: " + platform::join_path(dir, name);
            return std::nullopt;
        }
        *target = std::move(*bytes);
    }
    return jars;
}

// Fallback for paths added with an empty type. The "/mc/game/" test makes a path below it JSON
// even without a suffix; an asset object such as "/assets/ab/ab12..." matches nothing and goes out
// as plain bytes.
std::string type_of(std::string_view path) {
    if (path.ends_with(".jar")) return "application/java-archive";
    if (path.ends_with(".json") || path.find("/mc/game/") != std::string_view::npos) {
        return "application/json";
    }
    return "application/octet-stream";
}

// An artifact whose path is named after its own hash, as the metadata host names them.
Artifact hashed(std::string_view folder, std::string_view name, std::string_view bytes) {
    Artifact a = artifact_of("", bytes);
    // Set second because it contains the SHA-1 that artifact_of has just computed. "client.jar" in
    // "v1/objects" becomes "v1/objects/SHA1/client.jar" with no leading '/', so load adds one when
    // it registers the file.
    a.path = std::string(folder) + "/" + a.sha1 + "/" + std::string(name);
    return a;
}

}  // namespace

std::optional<DemoContent> DemoContent::load(const std::string& files_dir, int java_major,
                                             const std::string& system_java, std::string& error) {
    auto jars = read_jars(files_dir, error);
    if (!jars) return std::nullopt;
    DemoContent c;
    const std::string version(kVersion);

    const AssetList assets = demo_assets();
    // Dumped once and kept: the hash in the index's address and the bytes served must come from
    // the same text.
    const std::string index = asset_index(assets).dump();
    VanillaFiles vanilla{
        hashed("v1/objects", "client.jar", jars->client),
        artifact_of("org/orv/demo/demo-lib/1.0/demo-lib-1.0.jar", jars->library),
        artifact_of("org/orv/demo/demo-native/1.0/demo-native-1.0-natives-linux.jar",
                    jars->native_jar),
        hashed("v1/packages", std::string(kAssetIndex) + ".json", index)};
    // Hashed after the Java is named: the catalogue's address carries the descriptor's SHA-1.
    const std::string descriptor = vanilla_descriptor(vanilla, java_major).dump(2);
    const Artifact descriptor_file = hashed("v1/packages", version + ".json", descriptor);
    const Artifact layer = artifact_of(
        "net/minecraftforge/forge/demo-1.0-1.0.0/forge-demo-1.0-1.0.0.jar", jars->layer);
    // The demo:: qualifier is needed: inside this class the plain name finds the member getter
    // instead of the free function.
    c.forge_descriptor_ = demo::forge_descriptor({layer}).dump(2);

    c.add("/" + vanilla.client.path, jars->client, "");
    c.add("/" + descriptor_file.path, descriptor, "");
    // Fixed addresses leading to the hashed ones, whose paths change whenever the jar or the
    // descriptor does.
    c.redirects_["/versions/" + version + "/client"] = "/" + vanilla.client.path;
    c.redirects_["/versions/" + version + "/json"] = "/" + descriptor_file.path;

    c.add("/" + vanilla.asset_index.path, index, "");
    c.add("/indexes/" + std::string(kAssetIndex) + ".json", index, "");
    for (const auto& [name, bytes] : assets) {
        Artifact object = artifact_of("", bytes);
        // Objects are filed by content, not by asset name: SHA-1 "ab12..." is served at
        // "/assets/ab/ab12...". Assets with equal bytes share one entry.
        c.add("/assets/" + object.sha1.substr(0, 2) + "/" + object.sha1, bytes, "");
    }

    c.add_library(vanilla.library.path, jars->library);
    c.add_library(vanilla.native_jar.path, jars->native_jar);
    c.add_library(layer.path, jars->layer);
    c.add_library("org/orv/demo/demo-extra/1.0/demo-extra-1.0.jar", jars->extra);
    c.add_library("net/minecraftforge/forge/demo-1.0-1.0.0/forge-demo-1.0-1.0.0-installer.jar",
                  jars->installer);
    const std::string branch =
        "net/minecraftforge/forge/demo-1.0-1.0.1-demo/forge-demo-1.0-1.0.1-demo";
    c.add_library(branch + "-installer.jar", jars->branch_installer);
    c.add_library(branch + "-universal.jar", jars->branch_universal);
    // Any jar serves as the demo's LiteLoader and OptiFine mods: a SNAPSHOT build in its own
    // folder, a release in the game version's folder under the build's name.
    c.add_library("com/mumfrey/liteloader/demo-1.0-SNAPSHOT/liteloader-demo-1.0-SNAPSHOT.jar",
                  jars->extra);
    c.add_library("com/mumfrey/liteloader/demo-1.0/liteloader-demo-1.0.2.jar", jars->extra);
    c.add("/optifine-files/OptiFine_demo-1.0_HD_U_A1.jar", jars->extra, "");
    c.redirects_["/optifine/demo-1.0/HD_U/A1"] = "/optifine-files/OptiFine_demo-1.0_HD_U_A1.jar";

    c.add("/mc/game/version_manifest.json", version_manifest(descriptor_file).dump(2), "");
    c.add("/forge/promos", forge_promos().dump(), "application/json");
    // The per-game-version lists of the installers with processors, and those installers.
    c.add_library("net/minecraftforge/forge/demo-1.0-2.0.0/forge-demo-1.0-2.0.0-installer.jar",
                  jars->modern_forge);
    c.add_library("net/neoforged/neoforge/3.0.0/neoforge-3.0.0-installer.jar", jars->neoforge);
    // The build given here must match an installer path registered above: "2.0.0" pairs with
    // "forge/demo-1.0-2.0.0", and "3.0.0" on the next line with "neoforge/3.0.0". The type is
    // passed because these addresses have no suffix for type_of to judge.
    c.add("/forge/minecraft/" + version, build_list("2.0.0").dump(), "application/json");
    c.add("/neoforge/list/" + version, build_list("3.0.0").dump(), "application/json");
    c.add("/liteloader/list", liteloader_list().dump(), "application/json");
    c.add("/optifine/versionlist", optifine_list().dump(), "application/json");

    // Fabric- and Quilt-style metadata: the demo-extra jar stands in for each loader's jar.
    const std::string game(kVersion);
    // Pairs each build with the prefix of its metadata service, so that one loop can register the
    // same set of addresses for both.
    const std::pair<LoaderBuild, std::string> loaders[] = {
        {{"net.fabricmc:fabric-loader:" + std::string(kFabricLoader),
          "fabric-loader-" + std::string(kFabricLoader) + "-" + game,
          artifact_of("net/fabricmc/fabric-loader/" + std::string(kFabricLoader) +
                          "/fabric-loader-" + std::string(kFabricLoader) + ".jar",
                      jars->extra)},
         "/fabric-meta/v2"},
        {{"org.quiltmc:quilt-loader:" + std::string(kQuiltLoader),
          "quilt-loader-" + std::string(kQuiltLoader) + "-" + game,
          artifact_of("org/quiltmc/quilt-loader/" + std::string(kQuiltLoader) + "/quilt-loader-" +
                          std::string(kQuiltLoader) + ".jar",
                      jars->extra)},
         std::string(kQuiltMetaPrefix) + "/v3"},
    };
    for (const auto& [build, meta] : loaders) {
        const std::string list = meta + "/versions/loader/" + game;
        // The version is what follows the last colon: "net.fabricmc:fabric-loader:demo-0.1" gives
        // "demo-0.1", and the profile is then served at
        // "/fabric-meta/v2/versions/loader/demo-1.0/demo-0.1/profile/json".
        const std::string loader = build.coordinate.substr(build.coordinate.rfind(':') + 1);
        // The prefix decides the form of the list: "/fabric-meta/v2" passes the test and gets
        // "stable", "/quilt-meta/v3" does not.
        c.add(list, loader_list(build, meta.starts_with("/fabric")).dump(), "application/json");
        c.add(list + "/" + loader + "/profile/json", loader_profile(build).dump(2),
              "application/json");
        c.add_library(build.jar.path, jars->extra);
    }

    DemoRuntime runtime = demo_runtime(system_java);
    // The binding is not const so that the bytes can be moved out; the path is copied. With an
    // empty type, type_of marks the manifest and the index as JSON and the runtime's own files as
    // plain bytes.
    for (auto& [path, bytes] : runtime.served) c.add(path, std::move(bytes), "");
    c.runtime_descriptor_ = std::move(runtime.version_descriptor);

    // The last three entries state their types, since type_of would call each of them
    // application/octet-stream.
    c.add(std::string(kUnifiedWebPrefix) + "/index/jar", jars->agent, "application/java-archive");
    c.add(std::string(kUpdatePrefix) + "/orvbg.zip", jars->backgrounds, "application/zip");
    c.add(std::string(kDemoSkinPath), jars->skin, "image/png");
    return c;
}

// Matches the whole path exactly and gives null when nothing is stored there. The maps'
// std::less<> lets a string_view be looked up without building a string.
const Payload* DemoContent::file(std::string_view path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

const std::string* DemoContent::redirect(std::string_view path) const {
    auto it = redirects_.find(path);
    return it == redirects_.end() ? nullptr : &it->second;
}

// In sorted order, as the map keeps its keys; redirecting addresses are not included.
std::vector<std::string> DemoContent::paths() const {
    std::vector<std::string> all;
    for (const auto& [path, payload] : files_) all.push_back(path);
    return all;
}

void DemoContent::add(std::string path, std::string bytes, std::string type) {
    // Has to come before the next line, which moves the path into the map key. Adding a path again
    // replaces its earlier entry.
    if (type.empty()) type = type_of(path);
    files_[std::move(path)] = Payload{std::move(bytes), std::move(type)};
}

// Libraries answer under both the mirror's Maven path and its libraries path.
void DemoContent::add_library(std::string_view repository_path, const std::string& bytes) {
    // The repository path comes without a leading '/': "a/b.jar" answers at "/maven/a/b.jar" and
    // "/libraries/a/b.jar", each with its own copy of the bytes.
    add("/maven/" + std::string(repository_path), bytes, "");
    add("/libraries/" + std::string(repository_path), bytes, "");
}

}  // namespace orv::demo
