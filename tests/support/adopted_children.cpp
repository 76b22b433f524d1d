/*
 * Starts programs and collects the exit statuses of direct and adopted children. A test first
 * turns the process into a subreaper, then runs a program to its end, and afterwards collects the
 * copies it left behind. The waits poll without blocking, so a deadline can end them.
 */
#include "support/adopted_children.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace orv::test {

namespace {

using namespace std::chrono_literals;
constexpr auto kLongest = 30s;

// An exit code of 3 stays 3, while death by SIGKILL (9) gives 137.
int status_of(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace

bool adopt_orphans() {
    return ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

int run_to_end(const std::vector<std::string>& argv, const std::string& output_file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Descriptor 1 must be opened first; 2 then shares its file position, so both streams append
    // in order.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> pointers;
    for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, argv.at(0).c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    auto until = std::chrono::steady_clock::now() + kLongest;
    for (;;) {
        int raw = 0;
        // Waiting for this pid alone leaves adopted children to wait_for_any_child.
        pid_t r = ::waitpid(pid, &raw, WNOHANG);
        if (r == pid) return status_of(raw);
        if (r < 0) return -1;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            return -1;
        }
        std::this_thread::sleep_for(5ms);
    }
}

std::optional<int> wait_for_any_child() {
    auto until = std::chrono::steady_clock::now() + kLongest;
    while (std::chrono::steady_clock::now() < until) {
        int raw = 0;
        pid_t r = ::waitpid(-1, &raw, WNOHANG);
        if (r > 0) return status_of(raw);
        if (r < 0) return std::nullopt;  // ECHILD: nobody left
        std::this_thread::sleep_for(5ms);
    }
    ADD_FAILURE() << "a child process did not end in time";
    return std::nullopt;
}

bool any_child_left() {
    int raw = 0;
    // Zero means children are still running. A child that has already ended is reaped here and its
    // status is lost, so collect statuses first.
    return ::waitpid(-1, &raw, WNOHANG) >= 0;
}

}  // namespace orv::test
