/*
 * Builds the on-disk state the launch tests start from: versions and other files below a run
 * folder's .minecraft, and Java homes whose java is a recording shell script. The version helpers
 * use one name for both folder and file, so "v" becomes versions/v/v.json. Endpoints are filled
 * separately, with test mirrors and the built-in official hosts.
 */
#include "launch_fixture.h"

#include "platform/files.h"

namespace orv::test {

void GameFolder::version(std::string_view name, std::string_view json) const {
    std::string n(name);
    run.write(".minecraft/versions/" + n + "/" + n + ".json", json);
}

void GameFolder::client_jar(std::string_view name) const {
    std::string n(name);
    run.write(".minecraft/versions/" + n + "/" + n + ".jar", "jar");
}

void GameFolder::file(std::string_view relative, std::string_view content) const {
    run.write(".minecraft/" + std::string(relative), content);
}

void java_home(const std::string& home, const std::string& version, unsigned mode) {
    platform::make_folders(home + "/bin");
    // The first redirection empties the .out file and the second appends, so each run replaces the
    // record of the previous one. A mode without execute permission, such as 0600, gives a java
    // that cannot be started.
    platform::write_private_file(
        home + "/bin/java", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.out\"\ncat >> \"$0.out\"\n",
        mode);
    if (!version.empty()) {
        platform::write_private_file(home + "/release",
                                     "IMPLEMENTOR=\"t\"\nJAVA_VERSION=\"" + version + "\"\n", 0600);
    }
}

support::Endpoints test_endpoints() {
    support::Endpoints ep;
    ep.mirror = "https://mirror.test";
    ep.mirror_alt = "https://mirror-alt.test";
    // The official hosts as the build names them (the real ones); every other endpoint stays
    // empty, so nothing here can reach a real service.
    const support::Endpoints built = support::default_endpoints();
    // The loop copies through pointers to members, so a host left off this list stays empty.
    for (std::string support::Endpoints::*host :
         {&support::Endpoints::official_meta, &support::Endpoints::official_piston_meta,
          &support::Endpoints::official_piston_data, &support::Endpoints::official_launcher,
          &support::Endpoints::official_libraries, &support::Endpoints::forge_files,
          &support::Endpoints::forge_maven, &support::Endpoints::neoforge_maven,
          &support::Endpoints::fabric_maven, &support::Endpoints::quilt_maven,
          &support::Endpoints::liteloader_files})
        ep.*host = built.*host;
    return ep;
}

}  // namespace orv::test
