/*
 * Runs other programs for the end-to-end tests and collects their stdout and stderr in one string
 * through a pipe. run_process handles a program that ends by itself: it reads until end of output
 * or the deadline, then takes the exit code. MirrorProcess keeps a server running: it reads until
 * the ready line appears, extracts the base URL and ports from the text, and later stops the
 * server with SIGTERM. Both share the same spawn, read and wait helpers, and a child that outlives
 * its deadline is killed.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace orv::test {
namespace {

using Clock = std::chrono::steady_clock;

// Starts the program with stdout and stderr on a pipe; the read end comes back in fd.
pid_t spawn_with_pipe(const std::vector<std::string>& argv, const std::string& folder, int& fd) {
    int pipe_fds[2];
    // O_CLOEXEC keeps both pipe ends out of the started program; the copies made on 1 and 2 do not
    // carry the flag and survive.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer. Its entries point into argv, which has to
    // stay unchanged until the spawn is done.
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a path. On failure fd is still set
    // below and the caller closes it.
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the reader would never see end of output.
    close(pipe_fds[1]);
    fd = pipe_fds[0];
    return pid;
}

// Reads what is there within wait_ms; false at end of output.
bool read_some(int fd, std::string& into, int wait_ms) {
    pollfd p{fd, POLLIN, 0};
    // A timeout also returns true: nothing came yet, but the pipe is open, and the caller's
    // deadline ends the loop.
    if (poll(&p, 1, wait_ms) <= 0) return true;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
}

// Everything still buffered in the pipe, without waiting.
void drain(int fd, std::string& into) {
    pollfd p{fd, POLLIN, 0};
    char buffer[4096];
    while (poll(&p, 1, 0) > 0) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        into.append(buffer, static_cast<size_t>(n));
    }
}

// Returns the exit code, 128 plus the signal number for a child ended by a signal (SIGTERM, 15,
// gives 143), or -1 if it had to be killed at the deadline.
int wait_exit(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child is still waited for, so no zombie stays behind.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int port_after(const std::string& output, const std::string& label) {
    // For "http-port 8080" the number starts one character after the label, behind the space. A
    // missing label gives 0.
    auto at = output.find(label + " ");
    return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + label.size() + 1);
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv, const std::string& folder,
                          int timeout_s) {
    ProcessResult result;
    int fd = -1;
    pid_t pid = spawn_with_pipe(argv, folder, fd);
    if (pid < 0) {
        if (fd >= 0) close(fd);
        return result;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(timeout_s);
    while (Clock::now() < deadline && read_some(fd, result.output, 100)) {
    }
    close(fd);
    result.exit_code = wait_exit(pid, deadline);
    return result;
}

MirrorProcess::MirrorProcess(const std::vector<std::string>& extra_arguments) {
    std::vector<std::string> argv = {ORV_DEMO_MIRROR_BIN, "--print-ports"};
    argv.insert(argv.end(), extra_arguments.begin(), extra_arguments.end());
    pid_ = spawn_with_pipe(argv, "", output_fd_);
    if (pid_ < 0) return;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline && output_.find("ready http") == std::string::npos) {
        if (!read_some(output_fd_, output_, 100)) break;
    }
    const auto ready = output_.find("ready ");
    if (ready == std::string::npos || output_.find('\n', ready) == std::string::npos) return;
    // 6 is the length of "ready "; the URL runs from there to the end of the line.
    base_url_ = output_.substr(ready + 6, output_.find('\n', ready) - ready - 6);
    http_port_ = port_after(output_, "http-port");
    status_port_ = port_after(output_, "status-port");
}

MirrorProcess::~MirrorProcess() {
    stop();
}

int MirrorProcess::stop() {
    // Covers a failed start and a second call, such as the destructor's after an explicit stop.
    if (pid_ <= 0) return -1;
    kill(static_cast<pid_t>(pid_), SIGTERM);
    const int code = wait_exit(static_cast<pid_t>(pid_), Clock::now() + std::chrono::seconds(15));
    pid_ = -1;
    // The last lines written before the exit are still in the pipe, so fetch them before closing
    // it.
    drain(output_fd_, output_);
    close(output_fd_);
    return code;
}

}  // namespace orv::test
