// The options of orv-demo-mirror.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "mirror_server.h"

namespace orv::demo {

struct CommandLine {
    MirrorOptions mirror = default_mirror_options();
    std::string write_endpoints;     // run folder that gets endpoints.ini
    std::string prepare_run_folder;  // run folder prepared for a demo launch
    std::string pid_file;
    std::string java_path;  // for vrnconfig.ini; default: the system's java
    bool print_ports = false;
    bool no_serve = false;          // prepare/write and exit (needs fixed ports)
    bool empty_run_folder = false;  // the prepared run folder holds no version
    bool runtime_version = false;   // it also holds the version naming the demo runtime
    bool help = false;
};

// Nothing on a bad option; error says which.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                              std::string& error);

std::string usage_text();

}  // namespace orv::demo
