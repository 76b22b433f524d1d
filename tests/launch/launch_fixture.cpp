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
    platform::write_private_file(home + "/bin/java",
                                 "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.out\"\n", mode);
    if (!version.empty()) {
        platform::write_private_file(home + "/release",
                                     "IMPLEMENTOR=\"t\"\nJAVA_VERSION=\"" + version + "\"\n", 0600);
    }
}

support::Endpoints test_endpoints() {
    support::Endpoints ep;
    ep.mirror = "https://mirror.test";
    ep.mirror_alt = "https://mirror-alt.test";
    ep.forge_files = "files.minecraftforge.net";
    ep.official_libraries = "libraries.minecraft.net";
    ep.official_meta = "launchermeta.mojang.com";
    ep.official_piston_meta = "piston-meta.mojang.com";
    ep.official_piston_data = "piston-data.mojang.com";
    ep.official_launcher = "launcher.mojang.com";
    ep.forge_maven = "maven.minecraftforge.net";
    ep.neoforge_maven = "maven.neoforged.net/releases";
    ep.fabric_maven = "maven.fabricmc.net";
    ep.quilt_maven = "maven.quiltmc.org/repository/release";
    ep.liteloader_files = "dl.liteloader.com/versions";
    return ep;
}

}  // namespace orv::test
