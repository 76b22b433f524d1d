/*
 * Spawns the program with its output sent to two files in a temporary folder, then polls for its
 * end and reads the files back. Files instead of pipes mean that a child writing a lot cannot
 * block on a full pipe while the test is not reading. pid_ holds the state: positive from a
 * successful spawn until wait() has collected the child, -1 otherwise. The other methods check it
 * before they signal or wait. A wait() that runs out of time leaves it set, and the destructor
 * then kills the child.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <thread>

#include "platform/files.h"

extern char** environ;

namespace orv::test {

namespace {

// The inherited HOME, XDG_DATA_HOME and ORVLAUNCHER_DIR are dropped first, so the tester's own
// folders cannot leak in and no name appears twice beside the values added below.
std::vector<std::string> environment_for(const CliEnvironment& env) {
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        if (entry.starts_with("HOME=") || entry.starts_with("XDG_DATA_HOME=") ||
            entry.starts_with("ORVLAUNCHER_DIR="))
            continue;
        out.emplace_back(entry);
    }
    out.push_back("HOME=" + env.home);
    if (!env.data_home.empty()) out.push_back("XDG_DATA_HOME=" + env.data_home);
    for (const auto& [name, value] : env.extra) out.push_back(name + "=" + value);
    return out;
}

// The result points into texts, which must outlive it and stay unchanged; the closing null marks
// the end for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

CliProcess::CliProcess(const std::vector<std::string>& args, const CliEnvironment& env,
                       const std::string& program) {
    std::vector<std::string> argv_texts{program};
    argv_texts.insert(argv_texts.end(), args.begin(), args.end());
    std::vector<std::string> env_texts = environment_for(env);
    std::vector<char*> argv = pointers(argv_texts), envp = pointers(env_texts);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (streams_ / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (streams_ / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1. On failure pid_ keeps its -1 and started() is
    // false.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

CliProcess::~CliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void CliProcess::interrupt() const {
    if (pid_ > 0) ::kill(pid_, SIGINT);
}

std::optional<CliEnd> CliProcess::wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return std::nullopt;
    const auto give_up = std::chrono::steady_clock::now() + limit;
    int status = 0;
    rusage usage{};
    // wait4 returns 0 while the child runs, and unlike waitpid it also fills in the resource usage
    // of this one child.
    while (::wait4(pid_, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() >= give_up) return std::nullopt;  // killed below
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child is collected, so its number may be reused; clearing it keeps the destructor from
    // killing a stranger.
    pid_ = -1;
    CliEnd end;
    // An exit with 2 gives 2; a death by signal, such as an unhandled SIGINT, gives -1.
    end.result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.result.out = platform::read_file(streams_ / "out").value_or("");
    end.result.err = platform::read_file(streams_ / "err").value_or("");
    end.peak_rss_kib = usage.ru_maxrss;
    return end;
}

}  // namespace orv::test
