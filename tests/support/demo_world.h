// The demo world for tests that install or launch: a started demo mirror, and run folders
// prepared for it with the system's Java. Header-only: the test programs that include it link
// the demo mirror, the shared test-support library does not.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mirror_server.h"
#include "run_folder.h"

namespace orv::test {

// A started demo mirror; null, with a test failure, when it does not start.
inline std::unique_ptr<demo::DemoMirror> start_demo_mirror(
    demo::MirrorOptions options = demo::default_mirror_options()) {
    auto mirror = std::make_unique<demo::DemoMirror>(std::move(options));
    if (std::string error = mirror->start(); !error.empty()) {
        ADD_FAILURE() << "the demo mirror did not start: " << error;
        return nullptr;
    }
    return mirror;
}

// The same with a game version that names no Java: its launches run the Java of the settings
// (such as a recording wrapper in front of Java), which a named version would route around.
inline std::unique_ptr<demo::DemoMirror> start_demo_mirror_without_java_version() {
    auto options = demo::default_mirror_options();
    options.java_major = 0;
    return start_demo_mirror(std::move(options));
}

// Prepares run for the mirror: endpoints, an offline player's settings with the system's Java,
// and the Forge-style child version (or no version at all). False, with a test failure, when
// there is no Java or the folder cannot be written.
inline bool prepare_demo_run(const demo::DemoMirror& mirror, const std::string& run,
                             bool with_version = true) {
    const std::string java = demo::find_system_java();
    if (java.empty()) {
        ADD_FAILURE() << "no Java for the demo game";
        return false;
    }
    demo::RunFolderSetup setup{mirror.base_url(),
                               with_version ? mirror.content().forge_descriptor() : "", java,
                               with_version};
    if (std::string error = demo::prepare_run_folder(run, setup); !error.empty()) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

}  // namespace orv::test
