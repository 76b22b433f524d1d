/*
 * Makes a small downloadable Java runtime out of generated text. It works from the bottom up,
 * because each layer names the one below by SHA-1 and size: first the files, then the manifest
 * that lists them, then the index that points to the manifest. Every served document is collected
 * as a path and its bytes, while the version descriptor is handed back separately.
 */
#include "demo_runtime.h"

#include <lzma.h>

#include <nlohmann/json.hpp>

#include "demo_names.h"
#include "sha1.h"

namespace orv::demo {
namespace {

using Json = nlohmann::ordered_json;

// "https://launchermeta.invalid/<folder>/<sha1>/<name>", served at "/<folder>/<sha1>/<name>".
std::string hashed_path(std::string_view folder, std::string_view name, const std::string& bytes) {
    return "/" + std::string(folder) + "/" + sha1_hex(bytes) + "/" + std::string(name);
}

std::string official(const std::string& path) {
    return "https://" + std::string(kMetaHost) + path;
}

// Hash and size come from the very bytes that are served, and the URL names the metadata host
// although the mirror answers at the bare path.
Json download_of(const std::string& path, const std::string& bytes) {
    return {{"sha1", sha1_hex(bytes)}, {"size", bytes.size()}, {"url", official(path)}};
}

}  // namespace

std::string lzma_packed(const std::string& bytes) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK) return {};
    // The 1024 spare bytes leave room for the header and for input that does not shrink, as the
    // whole output must fit in one lzma_code call.
    std::string out(bytes.size() + 1024, '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(bytes.data());
    stream.avail_in = bytes.size();
    stream.next_out = reinterpret_cast<uint8_t*>(out.data());
    stream.avail_out = out.size();
    lzma_ret r = lzma_code(&stream, LZMA_FINISH);
    // Cuts off the unused tail: a 2024-byte buffer with 1900 bytes left over keeps 124.
    out.resize(out.size() - stream.avail_out);
    lzma_end(&stream);
    // Only LZMA_STREAM_END means the stream is complete; a full buffer ends in another code and so
    // gives the empty string.
    return r == LZMA_STREAM_END ? out : std::string();
}

DemoRuntime demo_runtime(const std::string& system_java) {
    DemoRuntime r;
    // The single quotes keep a path with spaces in one piece, "$@" passes the arguments on
    // unchanged, and exec lets Java take over the script's process.
    const std::string java = "#!/bin/sh\n# The demo runtime's Java: the system's own.\nexec '" +
                             system_java + "' \"$@\"\n";
    const std::string release = "JAVA_VERSION=\"" + std::string(kDemoRuntimeVersion) + "\"\n";
    std::string license;
    for (int i = 0; i < 200; ++i) license += "OrvLauncher demo runtime: no real Java inside.\n";
    const std::string packed = lzma_packed(license);

    Json files = Json::object();
    files["bin"] = {{"type", "directory"}};
    files["lib"] = {{"type", "directory"}};
    files["legal"] = {{"type", "directory"}};
    auto add_file = [&](const std::string& name, const std::string& bytes, bool executable) {
        // Keeps the last path segment: "bin/java" gives "java". For "release" rfind returns npos,
        // which plus 1 wraps to 0, so the whole name stays.
        const std::string raw = hashed_path("v1/objects", name.substr(name.rfind('/') + 1), bytes);
        r.served.emplace_back(raw, bytes);
        files[name] = {{"type", "file"},
                       {"executable", executable},
                       {"downloads", {{"raw", download_of(raw, bytes)}}}};
        return &files[name]["downloads"];
    };
    add_file("bin/java", java, true);
    add_file("release", release, false);
    // The pointer leads into files, whose ordered storage may move when a key is added, so it has
    // to be used before "legal/LICENSE" goes in.
    Json* downloads = add_file("lib/LICENSE.txt", license, false);
    const std::string lzma_path = hashed_path("v1/objects", "LICENSE.txt.lzma", packed);
    r.served.emplace_back(lzma_path, packed);
    (*downloads)["lzma"] = download_of(lzma_path, packed);
    // The target is relative to the link's own folder: from "legal", "../lib/LICENSE.txt" leads to
    // "lib/LICENSE.txt".
    files["legal/LICENSE"] = {{"type", "link"}, {"target", "../lib/LICENSE.txt"}};

    const std::string manifest = Json{{"files", files}}.dump();
    const std::string manifest_path = hashed_path("v1/packages", "manifest.json", manifest);
    r.served.emplace_back(manifest_path, manifest);
    Json entry = {
        {"availability", {{"group", 1}, {"progress", 100}}},
        {"manifest", download_of(manifest_path, manifest)},
        {"version", {{"name", kDemoRuntimeVersion}, {"released", "2026-01-01T00:00:00+00:00"}}}};
    // The second component is listed with no builds, so the index also holds a name that offers
    // nothing to download.
    Json platform = {{std::string(kDemoRuntime), Json::array({entry})},
                     {"java-runtime-gamma", Json::array()}};
    r.index_path = "/v1/products/java-runtime/demo/all.json";
    r.served.emplace_back(r.index_path, Json{{"linux", platform}, {"linux-i386", platform}}.dump());

    r.version_descriptor =
        Json{{"id", kRuntimeVersion},
             {"inheritsFrom", kVersion},
             {"jar", kVersion},
             {"type", "release"},
             {"javaVersion", {{"component", kDemoRuntime}, {"majorVersion", kDemoRuntimeMajor}}}}
            .dump(2);
    return r;
}

}  // namespace orv::demo
