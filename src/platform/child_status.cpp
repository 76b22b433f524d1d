/*
 * Asks waitpid once, without blocking, and folds its answer into ended or not ended plus one
 * number.
 */
#include "platform/child_status.h"

#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>

namespace orv::platform {

ChildPoll poll_child(long pid) {
    // waitpid would take 0 or a negative id as a whole group of children.
    if (pid <= 0) return {true, -1};
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        if (r == 0) return {false, -1};
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return {true, -1};
        if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
        // A child killed by SIGKILL (9) reports 137.
        if (WIFSIGNALED(status)) return {true, 128 + WTERMSIG(status)};
        // Stopped or continued: still alive.
        return {false, -1};
    }
}

}  // namespace orv::platform
