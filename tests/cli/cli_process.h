// The real orvlauncher-cli as a direct child of the test, for what run_cli cannot do: signal it
// while it runs (Ctrl-C) and read its peak memory when it has ended.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/temp_folder.h"

namespace orv::test {

struct CliEnd {
    CliResult result;
    long peak_rss_kib = 0;  // the child's largest resident set
};

class CliProcess {
  public:
    // Starts the program with stdin empty and the environment run_cli gives.
    CliProcess(const std::vector<std::string>& args, const CliEnvironment& env,
               const std::string& program = ORV_CLI_BIN);
    ~CliProcess();  // a program still running is killed
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void interrupt() const;  // SIGINT, as Ctrl-C at a terminal sends it
    // The end within `limit`; nothing, and the program killed, when it runs on.
    std::optional<CliEnd> wait(std::chrono::milliseconds limit);

  private:
    TempFolder streams_;
    int pid_ = -1;
};

}  // namespace orv::test
