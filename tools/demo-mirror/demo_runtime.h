// The demo's Java runtime, served as the game makers serve theirs: an index listing it for
// "linux" and "linux-i386", its manifest, and its files (a folder tree, a link, an executable
// bit, one file also in an lzma variant). Its bin/java is a two-line script that runs the
// system's Java, so a launch on it runs the demo game like any other.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace orv::demo {

struct DemoRuntime {
    std::vector<std::pair<std::string, std::string>> served;  // path on the mirror, bytes
    std::string version_descriptor;  // a game version that names the runtime
    std::string index_path;          // where the index is served
};

// Bytes packed in the "LZMA alone" format the manifests' lzma variants use; empty on failure.
std::string lzma_packed(const std::string& bytes);

// system_java: the program bin/java runs.
DemoRuntime demo_runtime(const std::string& system_java);

}  // namespace orv::demo
