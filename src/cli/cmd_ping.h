// "ping HOST[:PORT] [--json] [--icon FILE]": the status of a game server on the terminal.
#pragma once
#include <string>
#include <vector>

namespace orv::cli {

// The arguments after the command name; the process exit status (0 answered, 1 no answer or
// the icon could not be saved, 2 bad arguments).
int ping_command(const std::vector<std::string>& arguments);

}  // namespace orv::cli
