// Runs the real orvlauncher-cli with stdout and stderr kept apart, stdin empty, and an
// environment of the test's choosing (HOME and XDG_DATA_HOME always set, ORVLAUNCHER_DIR only
// when given).
#pragma once
#include <map>
#include <string>
#include <vector>

namespace orv::test {

struct CliResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out, err;
};

struct CliEnvironment {
    std::string home;                          // HOME
    std::string data_home;                     // XDG_DATA_HOME; empty: unset
    std::map<std::string, std::string> extra;  // further variables, e.g. ORVLAUNCHER_DIR
};

// `program` defaults to the built binary.
CliResult run_cli(const std::vector<std::string>& args, const CliEnvironment& env,
                  const std::string& program = ORV_CLI_BIN);

}  // namespace orv::test
