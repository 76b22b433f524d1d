// Run folders for the command-line tests: one holding an installed version "t" (every service
// pointed at a closed loopback port, so nothing can reach out), one holding nothing, and a
// home of their own for the program.
#pragma once
#include <string>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace orv::test {

class CliFolders {
  public:
    CliFolders();
    // "{run}" and "{empty}" in an argument become the two run folders.
    std::string expand(std::string text) const;
    CliEnvironment environment() const { return {home.path(), home / "data", {}}; }

    TempFolder run, empty, home;
};

// A settings file holding only the chosen version "t" and the player name "Steve" (GBK, CRLF):
// the other first-run values are missing, so whatever fills them in would show by writing.
inline constexpr std::string_view kSettingsChoosingT =
    "[dedevodived]\r\n\xB0\xE6\xB1\xBE=t\r\n\xCD\xE6\xBC\xD2\xC3\xFB\xD7\xD6=Steve\r\n";

}  // namespace orv::test
