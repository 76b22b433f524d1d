// Run folders for the demo: endpoints.ini pointing every service at the demo mirror, and a
// prepared folder holding only the Forge-style child version, so that a launch has to fetch
// the parent, libraries, natives and assets through the mirror.
#pragma once
#include <string>
#include <string_view>

namespace orv::demo {

// The [endpoints] section for a mirror at base_url ("http://127.0.0.1:PORT"), CRLF lines.
std::string endpoints_ini(const std::string& base_url);

// Writes run_folder/endpoints.ini (creating the folder). Empty text on success.
std::string write_endpoints(const std::string& run_folder, const std::string& base_url);

// The system's Java executable with links resolved; empty when none is found.
std::string find_system_java();

struct RunFolderSetup {
    std::string base_url;
    std::string forge_descriptor;  // the child descriptor's text
    std::string java_path;
    // false: no version at all and no chosen version in the settings, so that the run folder
    // is empty until something is installed into it.
    bool with_version = true;
};

// Writes .minecraft/versions/NAME/NAME.json below the run folder. Empty text on success.
std::string write_version(const std::string& run_folder, std::string_view name,
                          const std::string& descriptor);

// endpoints.ini, .minecraft/versions/demo-1.0-forge/demo-1.0-forge.json (unless !with_version)
// and the settings of
// an offline player "DemoPlayer" with 512 MB in vrnconfig.ini (other keys of an existing
// settings file stay). Empty text on success.
std::string prepare_run_folder(const std::string& run_folder, const RunFolderSetup& setup);

}  // namespace orv::demo
