// Work run in several forked processes at once, for tests of files that writers in separate
// processes share (the settings, the account list).
#pragma once
#include <functional>

namespace orv::test {

// Forks `count` children; child n runs work(n) and ends with status 0 when it returned true.
// True when every child ended that way.
bool run_in_child_processes(int count, const std::function<bool(int)>& work);

}  // namespace orv::test
