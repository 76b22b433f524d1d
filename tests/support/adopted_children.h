// Running a program that restarts itself: this process becomes a child subreaper, so the copy a
// program starts before it ends is adopted here and can be waited for, and once none is left it
// is certain that no copy exists. Every wait is bounded; what outlives it is killed.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orv::test {

// Makes this process adopt the orphans of its descendants; false when the system refuses.
bool adopt_orphans();

// Runs `argv` (argv[0] is the program's path) to its end with stdout and stderr appended to
// `output_file`: its exit code, 128 + signal when killed, -1 when it could not start or did
// not end within 30 s.
int run_to_end(const std::vector<std::string>& argv, const std::string& output_file);

// The status of the next child (own or adopted) to end; nothing when no child is left at all
// (or none ended within 30 s, which is reported as a test failure).
std::optional<int> wait_for_any_child();

// True while some child (own or adopted) exists.
bool any_child_left();

}  // namespace orv::test
