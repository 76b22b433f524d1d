/*
 * Forks children that work in parallel, then reaps each one started, even after a failed fork.
 */
#include "support/child_processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace orv::test {

bool run_in_child_processes(int count, const std::function<bool(int)>& work) {
    std::vector<pid_t> children;
    bool all = true;
    for (int n = 0; n < count; ++n) {
        pid_t pid = ::fork();
        // _exit keeps the child from flushing stdio buffers copied from the parent.
        if (pid == 0) ::_exit(work(n) ? 0 : 1);
        if (pid < 0) {
            all = false;
            break;
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        // `all` comes last so an earlier failure cannot short-circuit waitpid.
        all = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              all;
    }
    return all;
}

}  // namespace orv::test
