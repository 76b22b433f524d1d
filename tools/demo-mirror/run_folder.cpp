#include "run_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "demo_names.h"
#include "platform/files.h"
#include "support/profile_file.h"

namespace orv::demo {
namespace {

// Links are followed, so a "java" link comes back as the real file behind it. The error_code
// overloads turn a missing or unreadable path into an empty text instead of an exception, which
// lets the search go on.
std::string resolved(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    auto real = std::filesystem::canonical(path, ec);
    return ec ? std::string() : real.string();
}

std::string write_settings(const std::string& file, const std::string& java_path,
                           bool with_version) {
    const std::pair<std::string_view, std::string_view> launcher[] = {
        {"玩家名字", "DemoPlayer"}, {"最大内存", "512"},     {"内存设置方式", "假"},
        {"java路径", java_path},    {"是否正版登陆", "假"},  {"调试模式", "假"},
        {"同时下载数", "10"},       {"版本", kForgeVersion},
    };
    for (const auto& [key, value] : launcher) {
        // Skipped when no version is installed, so that the settings are not made to name one the
        // folder lacks.
        if (key == "版本" && !with_version) continue;
        if (!support::profile_write(file, "dedevodived", key, value)) {
            return "cannot write " + file;
        }
    }
    if (!support::profile_write(file, "nide8auth", "启用", "假")) return "cannot write " + file;
    return {};
}

}  // namespace

std::string endpoints_ini(const std::string& base) {
    const std::pair<std::string_view, std::string> entries[] = {
        {"mirror", base},
        {"mirror-alt", base + std::string(kMirrorAltPrefix)},
        {"mirror-api", base},
        {"mirror-doc", base + "/doc"},
        {"official-auth", base + std::string(kOfficialAuthPrefix)},
        {"official-meta", std::string(kMetaHost)},
        {"official-libraries", std::string(kLibrariesHost)},
        {"forge-files", std::string(kForgeHost)},
        // The other official hosts, so that a forgotten rewrite fails instead of reaching them.
        {"official-piston-meta", "piston-meta.invalid"},
        {"official-piston-data", "piston-data.invalid"},
        {"official-launcher", "launcher.invalid"},
        {"forge-maven", "forge-maven.invalid"},
        {"neoforge-maven", "neoforge-maven.invalid/releases"},
        {"fabric-maven", "fabric-maven.invalid"},
        {"quilt-maven", "quilt-maven.invalid/repository/release"},
        {"liteloader-files", "liteloader.invalid/versions"},
        {"unified-api", base + std::string(kUnifiedApiPrefix)},
        {"unified-web", base + std::string(kUnifiedWebPrefix)},
        {"update-host", base + std::string(kUpdatePrefix)},
        {"release-thread", base + "/release"},
        {"java-page", base + "/java"},
        {"quilt-meta", base + std::string(kQuiltMetaPrefix)},
        {"microsoft-login", base + std::string(kMicrosoftLoginPrefix)},
        {"xbox-user-auth", base + std::string(kXboxUserPrefix)},
        {"xbox-xsts", base + std::string(kXboxXstsPrefix)},
        {"game-services", base + std::string(kGameServicesPrefix)},
        {"msa-client-id", std::string(kDemoClientId)},
        {"java-runtime-index",
         "https://" + std::string(kMetaHost) + "/v1/products/java-runtime/demo/all.json"},
        {"mirror-rate-limit", "0"},
    };
    std::string text = "[endpoints]\r\n";
    for (const auto& [key, value] : entries) {
        text += std::string(key) + "=" + value + "\r\n";
    }
    return text;
}

std::string write_endpoints(const std::string& run_folder, const std::string& base_url) {
    const std::string file = platform::join_path(run_folder, "endpoints.ini");
    // The folder has to exist before the file can be written into it.
    if (!platform::make_folders(run_folder) ||
        !platform::write_file_atomic(file, endpoints_ini(base_url))) {
        return "cannot write " + file;
    }
    return {};
}

std::string find_system_java() {
    // The distribution's default link wins over PATH, whose folders are then tried from left to
    // right.
    if (auto java = resolved("/usr/lib/jvm/default-java/bin/java"); !java.empty()) return java;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        // For "/a::/b" the passes see "/a", an empty entry and "/b". On the last one colon is
        // npos, so substr takes all that is left and rest becomes empty, which ends the loop.
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty entry means the current folder to a shell; skipping it keeps the result
        // independent of where the program was started.
        if (folder.empty()) continue;
        if (auto java = resolved(std::filesystem::path(folder) / "java"); !java.empty()) {
            return java;
        }
    }
    return {};
}

std::string write_version(const std::string& run_folder, std::string_view name,
                          const std::string& descriptor) {
    const std::string folder =
        platform::join_path(run_folder, ".minecraft/versions/" + std::string(name));
    const std::string file = platform::join_path(folder, std::string(name) + ".json");
    if (!platform::make_folders(folder) || !platform::write_file_atomic(file, descriptor)) {
        return "cannot write " + file;
    }
    return {};
}

std::string prepare_run_folder(const std::string& run_folder, const RunFolderSetup& setup) {
    if (std::string error = write_endpoints(run_folder, setup.base_url); !error.empty()) {
        return error;
    }
    if (setup.with_version) {
        if (auto error = write_version(run_folder, kForgeVersion, setup.forge_descriptor);
            !error.empty()) {
            return error;
        }
    }
    return write_settings(platform::join_path(run_folder, "vrnconfig.ini"), setup.java_path,
                          setup.with_version);
}

}  // namespace orv::demo
