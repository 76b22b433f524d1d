/*
 * Builds the JSON documents and asset list of the demo world from constants and from artifacts
 * that carry a path, hash and size. artifact_of measures the bytes, download_of turns the result
 * into a download entry, and the descriptor functions set those entries into larger documents. No
 * function keeps state, so equal input gives equal text; this matters because callers hash some of
 * these documents and use the hash in an address. Nested braces become a JSON object when every
 * item is a pair starting with a string, and an array otherwise.
 */
#include "descriptors.h"

#include "demo_names.h"
#include "sha1.h"

namespace orv::demo {
namespace {

// Fixed rather than read from the clock: the descriptor contains it, so a changing time would
// change the descriptor's SHA-1 and with it the address.
constexpr std::string_view kTime = "2024-01-01T00:00:00+00:00";

// repository: the folder of the host the repository starts at ("" for its root).
Json download_of(const Artifact& a, std::string_view host, std::string_view repository = "") {
    return Json{{"path", a.path},
                {"sha1", a.sha1},
                {"size", a.size},
                {"url", official_url(host, std::string(repository) + a.path)}};
}

// The options every new-form descriptor carries; those with rules are never passed by the
// launcher, so the game would see "--demo" only if rules were ignored.
Json game_arguments() {
    Json args = Json::array();
    // The ${...} names are written out literally, as placeholders for the launcher to fill. Option
    // and value are separate array items, so their order must be kept.
    for (std::string_view a :
         {"--username", "${auth_player_name}", "--version", "${version_name}", "--gameDir",
          "${game_directory}", "--assetsDir", "${assets_root}", "--assetIndex",
          "${assets_index_name}", "--uuid", "${auth_uuid}", "--accessToken", "${auth_access_token}",
          "--userType", "${user_type}", "--versionType", "${version_type}"}) {
        args.push_back(a);
    }
    args.push_back({{"rules", {{{"action", "allow"}, {"features", {{"is_demo_user", true}}}}}},
                    {"value", "--demo"}});
    args.push_back(
        {{"rules", {{{"action", "allow"}, {"features", {{"has_custom_resolution", true}}}}}},
         {"value", {"--width", "${resolution_width}", "--height", "${resolution_height}"}}});
    return args;
}

// Mixes both argument forms: two entries bound to an operating system by rules, then plain strings
// that hold everywhere. "-cp" and "${classpath}" must stay next to each other, as the second is
// the value of the first.
Json jvm_arguments() {
    return Json::array({{{"rules", {{{"action", "allow"}, {"os", {{"name", "osx"}}}}}},
                         {"value", {"-XstartOnFirstThread"}}},
                        {{"rules", {{{"action", "allow"}, {"os", {{"name", "windows"}}}}}},
                         {"value",
                          "-XX:HeapDumpPath=MojangTricksIntelDriversForPerformance_javaw.exe_"
                          "minecraft.exe.heapdump"}},
                        "-Djava.library.path=${natives_directory}",
                        "-cp",
                        "${classpath}"});
}

Json libraries(const VanillaFiles& f) {
    Json plain = {{"name", "org.orv.demo:demo-lib:1.0"},
                  {"downloads", {{"artifact", download_of(f.library, kLibrariesHost)}}}};
    // The jar sits under classifiers instead of artifact, and natives maps the system to the
    // classifier to look up: linux leads to "natives-linux". The rules allow every system and then
    // take osx out again.
    Json native = {
        {"name", "org.orv.demo:demo-native:1.0"},
        {"downloads",
         {{"classifiers", {{"natives-linux", download_of(f.native_jar, kLibrariesHost)}}}}},
        {"extract", {{"exclude", {"META-INF/"}}}},
        {"natives", {{"linux", "natives-linux"}, {"windows", "natives-windows"}}},
        {"rules", {{{"action", "allow"}}, {{"action", "disallow"}, {"os", {{"name", "osx"}}}}}}};
    // Never served: a launcher that ignores the rules asks for it and gets a 404.
    Artifact osx_only = artifact_of("org/orv/demo/demo-osx-only/1.0/demo-osx-only-1.0.jar", "");
    // Its single rule allows osx alone, so on Linux a launcher that honours rules leaves this
    // library out. The hash and size are those of empty content.
    Json mac = {{"name", "org.orv.demo:demo-osx-only:1.0"},
                {"downloads", {{"artifact", download_of(osx_only, kLibrariesHost)}}},
                {"rules", {{{"action", "allow"}, {"os", {{"name", "osx"}}}}}}};
    return Json::array({plain, native, mac});
}

Json manifest_entry(std::string_view id, std::string_view type, std::string_view url) {
    return {{"id", id}, {"type", type}, {"url", url}, {"time", kTime}, {"releaseTime", kTime}};
}

}  // namespace

// Adds exactly one slash, so path must not begin with one. An empty path yields the host's root
// with a trailing slash, which loader_profile uses as a repository base.
std::string official_url(std::string_view host, std::string_view path) {
    return "https://" + std::string(host) + "/" + std::string(path);
}

// Path is stored as given and not checked against the bytes; an empty one is allowed for callers
// that need only the hash, or the hash before the path.
Artifact artifact_of(std::string path, std::string_view bytes) {
    return {std::move(path), sha1_hex(bytes), bytes.size()};
}

AssetList demo_assets() {
    using namespace std::string_literals;
    // The s suffix keeps the text after the zero byte, 24 bytes in all. As a plain C string it
    // would end at the zero and leave only the 4 bytes of "OggS".
    const std::string cave = "OggS\0orv demo cave sound"s;
    return {
        {"pack.mcmeta", R"({"pack":{"pack_format":1,"description":"Orv demo assets"}})"},
        {"minecraft/lang/zh_cn.json", R"({"demo.greeting":"欢迎来到演示世界"})"},
        {"minecraft/sounds.json", "{}"},
        // Two names, one hash: stored once in the object store.
        {"minecraft/sounds/ambient/cave/cave1.ogg", cave},
        {"minecraft/sounds/ambient/cave/cave2.ogg", cave},
        {"icons/icon_16x16.png", "\x89PNG\r\n\x1a\n orv demo icon"},
    };
}

Json asset_index(const AssetList& assets) {
    // Starting from an explicit object makes an empty asset list come out as {} and not as null. A
    // name listed twice would keep its last content.
    Json objects = Json::object();
    for (const auto& [name, bytes] : assets) {
        objects[name] = {{"hash", sha1_hex(bytes)}, {"size", bytes.size()}};
    }
    return {{"objects", objects}};
}

Json vanilla_descriptor(const VanillaFiles& f, int java_major) {
    // The index entry is the id plus the usual download fields. update also brings in path, which
    // is removed again because this entry, like the client's below, is located by url alone.
    Json index = {{"id", kAssetIndex}};
    index.update(download_of(f.asset_index, kMetaHost));
    index.erase("path");
    index["totalSize"] = f.asset_index.size;
    Json client = download_of(f.client, kMetaHost);
    client.erase("path");
    Json descriptor = {{"arguments", {{"game", game_arguments()}, {"jvm", jvm_arguments()}}},
                       {"assetIndex", index},
                       {"assets", kAssetIndex},
                       {"downloads", {{"client", client}}},
                       {"id", kVersion},
                       {"libraries", libraries(f)},
                       {"mainClass", "org.orv.demo.game.DemoGame"},
                       {"minimumLauncherVersion", 21},
                       {"releaseTime", kTime},
                       {"time", kTime},
                       {"type", "release"}};
    // With 0 the javaVersion key is absent altogether, rather than present with a zero, so the
    // descriptor then states no Java requirement.
    if (java_major > 0) {
        descriptor["javaVersion"] = {{"component", "java-runtime-gamma"},
                                     {"majorVersion", java_major}};
    }
    return descriptor;
}

// Holds only what the child adds or replaces and leaves the rest to its parent through
// inheritsFrom. It therefore has no asset index, client download or JVM arguments of its own.
Json forge_descriptor(const ForgeFiles& f) {
    Json layer = {{"name", "net.minecraftforge:forge:demo-1.0-1.0.0"},
                  {"downloads", {{"artifact", download_of(f.layer, kForgeHost, "maven/")}}}};
    // The old form: a coordinate and a repository base on the Forge host, plain http.
    Json extra = {{"name", "org.orv.demo:demo-extra:1.0"},
                  {"url", "http://" + std::string(kForgeHost) + "/maven/"}};
    // The two libraries are objects, not pairs, so the braces around them form an array. The same
    // holds for the four game arguments, which are plain strings.
    return {{"id", kForgeVersion},
            {"inheritsFrom", kVersion},
            {"type", "release"},
            {"time", kTime},
            {"releaseTime", kTime},
            {"mainClass", "org.orv.demo.forge.ForgeLayer"},
            {"arguments",
             {{"game", {"--launchTarget", "forgeclient", "--fml.forgeVersion", kForgeBuild}}}},
            {"libraries", {layer, extra}}};
}

Json loader_list(const LoaderBuild& b, bool with_stable) {
    // Takes the text after the last colon: "org.quiltmc:quilt-loader:demo-0.2" gives "demo-0.2".
    const std::string version = b.coordinate.substr(b.coordinate.rfind(':') + 1);
    Json loader = {{"separator", "."}, {"build", 1}, {"maven", b.coordinate}, {"version", version}};
    // Without the flag the key is left out entirely, not set to false.
    if (with_stable) loader["stable"] = true;
    Json intermediary = {{"maven", "org.orv.demo:intermediary:" + std::string(kVersion)},
                         {"version", kVersion}};
    return Json::array({{{"loader", loader}, {"intermediary", intermediary}}});
}

// The library gives a repository base and a coordinate instead of a full file url, so the jar's
// path has to be derived from the coordinate. That derived path must equal the one the jar is
// registered under, while sha1 and size come from the jar itself.
Json loader_profile(const LoaderBuild& b) {
    Json library = {{"name", b.coordinate},
                    {"url", official_url(kLibrariesHost, "")},
                    {"sha1", b.jar.sha1},
                    {"size", b.jar.size}};
    // The game arguments need an explicit Json::array(), since empty braces would not produce an
    // empty array.
    return {{"id", b.id},
            {"inheritsFrom", kVersion},
            {"releaseTime", kTime},
            {"time", kTime},
            {"type", "release"},
            {"mainClass", "org.orv.demo.game.DemoGame"},
            {"arguments", {{"game", Json::array()}}},
            {"libraries", Json::array({library})}};
}

// The descriptor's path holds its hash, so the artifact passed in must be made from the exact text
// that is served. Release and snapshot both name the one demo version.
Json version_manifest(const Artifact& descriptor) {
    return {{"latest", {{"release", kVersion}, {"snapshot", kVersion}}},
            {"versions",
             {manifest_entry(kVersion, "release", official_url(kMetaHost, descriptor.path)),
              // Listed by the service but never offered by the launcher's catalogue.
              manifest_entry("demo-0.1-alpha", "old_alpha",
                             official_url(kMetaHost, "v1/packages/0/demo-0.1-alpha.json"))}}};
}

// The outer array is kept even for a single build, because the document is a list.
Json build_list(std::string_view build) {
    return Json::array(
        {{{"mcversion", kVersion}, {"version", build}, {"modified", "2024-03-01T00:00:00.000Z"}}});
}

// The latest and recommended entries share one build whose branch is null; the third has branch
// "demo". The branch becomes part of the file name: build 1.0.0 is "forge-demo-1.0-1.0.0", build
// 1.0.1 is "forge-demo-1.0-1.0.1-demo".
Json forge_promos() {
    Json build = {{"mcversion", kVersion},
                  {"version", kForgeBuild},
                  {"modified", "2024-01-01T00:00:00.000Z"},
                  {"branch", nullptr},
                  {"build", 1}};
    Json branch = {{"mcversion", kVersion},
                   {"version", "1.0.1"},
                   {"modified", "2024-02-01T00:00:00.000Z"},
                   {"branch", "demo"},
                   {"build", 2}};
    return Json::array({{{"name", std::string(kVersion) + "-latest"}, {"build", build}},
                        {{"name", std::string(kVersion) + "-recommended"}, {"build", build}},
                        {{"name", std::string(kVersion) + "-demo"}, {"build", branch}}});
}

Json liteloader_list() {
    // A build whose version holds "_" is one the launcher never lists.
    return Json::array(
        {{{"mcversion", kVersion}, {"type", "SNAPSHOT"}, {"version", "demo-1.0-SNAPSHOT"}},
         {{"mcversion", kVersion}, {"type", "RELEASE"}, {"version", "demo-1.0.2"}},
         {{"mcversion", kVersion}, {"type", "RELEASE"}, {"version", "demo-1.0.2_01"}}});
}

// Game version, type and patch form the address "/optifine/demo-1.0/HD_U/A1", which redirects to
// the file named here; all four values have to change together with the content table.
Json optifine_list() {
    Json entry = {{"mcversion", kVersion},
                  {"type", "HD_U"},
                  {"patch", "A1"},
                  {"filename", "OptiFine_demo-1.0_HD_U_A1.jar"}};
    return Json::array({entry, entry});  // the service repeats entries; the launcher drops them
}

}  // namespace orv::demo
