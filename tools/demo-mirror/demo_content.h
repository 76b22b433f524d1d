// Everything the demo mirror serves over HTTP as fixed content, by request path: the jars
// built next to the binary, the descriptors and indexes made from them, the asset objects,
// the catalogues and the redirects of the version and OptiFine addresses.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::demo {

struct Payload {
    std::string bytes;
    std::string type;  // Content-Type
};

class DemoContent {
  public:
    // Reads the built jars from files_dir. Nothing when one is missing; error names it.
    // java_major: the Java the game version asks for (0: none); system_java: the program the
    // demo runtime's bin/java runs.
    static std::optional<DemoContent> load(const std::string& files_dir, int java_major,
                                           const std::string& system_java, std::string& error);

    const Payload* file(std::string_view path) const;
    // The Location (a path on the mirror) a redirecting address answers with.
    const std::string* redirect(std::string_view path) const;
    std::vector<std::string> paths() const;

    // The Forge-style child descriptor, as a run folder holds it.
    const std::string& forge_descriptor() const { return forge_descriptor_; }
    // The game version that names the demo runtime (demo_runtime.h), as a run folder holds it.
    const std::string& runtime_descriptor() const { return runtime_descriptor_; }

  private:
    void add(std::string path, std::string bytes, std::string type);
    void add_library(std::string_view repository_path, const std::string& bytes);

    std::map<std::string, Payload, std::less<>> files_;
    std::map<std::string, std::string, std::less<>> redirects_;
    std::string forge_descriptor_;
    std::string runtime_descriptor_;
};

}  // namespace orv::demo
