// Whether a process this launcher started has ended, without blocking. Only children are
// looked at: an id that is not a child of this process (never started here, or already
// reaped) counts as ended, so an unrelated process can never keep the launcher waiting.
#pragma once

namespace orv::platform {

struct ChildPoll {
    bool ended = false;
    int exit_status = -1;  // exit code, 128 + signal number when killed, -1 when not known
};

ChildPoll poll_child(long pid);

}  // namespace orv::platform
