// Whether a process group still has a running member: tests that stop a program check that
// nothing it started outlives the stop. Zombies (ended, waiting for their parent) do not count.
#pragma once

namespace orv::test {

bool process_group_running(long group);

}  // namespace orv::test
