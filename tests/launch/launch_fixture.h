// A temporary run folder with ".minecraft" and helpers to install versions into it.
#pragma once
#include <string>
#include <string_view>

#include "support/endpoints.h"
#include "support/temp_folder.h"

namespace orv::test {

struct GameFolder {
    TempFolder run;
    std::string game = run / ".minecraft";

    // Writes versions/<name>/<name>.json.
    void version(std::string_view name, std::string_view json) const;
    // Writes an (empty) client jar versions/<name>/<name>.jar.
    void client_jar(std::string_view name) const;
    // Writes a file below .minecraft.
    void file(std::string_view relative, std::string_view content = "x") const;
};

support::Endpoints test_endpoints();

// A stand-in Java home: "bin/java" is a script that writes its arguments, one a line, and then
// its standard input to "bin/java.out" (read it through stub_input.h's direct_command); the release
// file names `version` (no release file when it is empty).
void java_home(const std::string& home, const std::string& version, unsigned mode = 0700);

}  // namespace orv::test
