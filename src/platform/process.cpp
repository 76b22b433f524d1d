#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/files.h"

extern char** environ;

namespace orv::platform {

namespace {

// The launcher's environment with the given values added or replaced.
std::vector<std::string> child_environment(
    const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        bool replaced = false;
        for (const auto& [name, value] : extra) {
            // The '=' test demands a whole-name match: "PATH" replaces "PATH=/bin" but leaves
            // "PATHX=1" alone.
            replaced = replaced || (entry.size() > name.size() && entry.starts_with(name) &&
                                    entry[name.size()] == '=');
        }
        if (!replaced) env.emplace_back(entry);
    }
    for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
    return env;
}

// A pipe already holding `bytes` with its writing end closed; its reading end, or -1. The
// bytes are written before the child exists, so the write can neither block on a child that
// never reads nor raise SIGPIPE on one that died; the pipe is grown to hold them when needed.
int filled_pipe(const std::string& bytes) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    int capacity = ::fcntl(fds[1], F_GETPIPE_SZ);
    if (capacity >= 0 && bytes.size() > static_cast<size_t>(capacity))
        capacity = ::fcntl(fds[1], F_SETPIPE_SZ, static_cast<int>(bytes.size()));
    bool ok = capacity >= 0 && bytes.size() <= static_cast<size_t>(capacity);
    for (size_t at = 0; ok && at < bytes.size();) {
        ssize_t n = ::write(fds[1], bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) at += static_cast<size_t>(n);
    }
    ::close(fds[1]);
    if (!ok) {
        ::close(fds[0]);
        return -1;
    }
    return fds[0];
}

// The pointers lead into `texts`, which must stay alive and unchanged while they are used; the
// closing null marks the end for the system.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

int exit_code(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::string spawn(const 进程参数& p, const std::string& 输出文件, bool new_group) {
    if (p.程序.empty()) return "0";
    std::vector<std::string> argv_texts{p.程序};
    argv_texts.insert(argv_texts.end(), p.参数.begin(), p.参数.end());
    std::vector<std::string> env_texts = child_environment(p.环境);
    std::vector<char*> argv = pointers(argv_texts), envp = pointers(env_texts);
    std::string folder = p.工作目录.empty() ? parent_folder(p.程序) : p.工作目录;

    int input = p.标准输入 ? filled_pipe(*p.标准输入) : -1;
    if (p.标准输入 && input < 0) return "0";
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        if (input >= 0) ::close(input);
        return "0";
    }
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
    if (!输出文件.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, 输出文件.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    // Outside the terminal's foreground group a read from the terminal would stop the child.
    if (new_group) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return "0";
    }
    if (new_group) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = 0;
    bool searched = p.程序.find('/') == std::string::npos;
    int rc =
        searched
            ? posix_spawnp(&pid, p.程序.c_str(), &actions, &attributes, argv.data(), envp.data())
            : posix_spawn(&pid, p.程序.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (input >= 0) ::close(input);
    return rc == 0 ? std::to_string(pid) : "0";
}

}  // namespace

std::string 进程_启动(const 进程参数& p) {
    return spawn(p, {}, false);
}

std::string 进程_启动(const 进程参数& p, const std::string& 输出文件) {
    return spawn(p, 输出文件, false);
}

std::string 进程_启动于新组(const 进程参数& p, const std::string& 输出文件) {
    return spawn(p, 输出文件, true);
}

std::optional<int> 进程_等待(long pid) {
    if (pid <= 0) return std::nullopt;
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(static_cast<pid_t>(pid), &status, 0);
        if (r == static_cast<pid_t>(pid)) break;
        if (r < 0 && errno == EINTR) continue;
        return std::nullopt;
    }
    return exit_code(status);
}

std::optional<int> 进程组_等待(long pid, std::stop_token 停止, std::chrono::milliseconds 宽限) {
    if (pid <= 0) return std::nullopt;
    using clock = std::chrono::steady_clock;
    constexpr auto poll = std::chrono::milliseconds(20);
    // After SIGKILL only a process stuck in the kernel can still be there: not waited for long.
    constexpr auto after_kill = std::chrono::seconds(2);
    const auto group = static_cast<pid_t>(pid);
    std::optional<clock::time_point> kill_at, give_up_at;
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(group, &status, WNOHANG);
        if (r < 0 && errno != EINTR) return std::nullopt;
        if (r == group) {
            // What it started goes with it when it was asked to stop (no one left: ESRCH).
            if (kill_at) ::kill(-group, SIGKILL);
            return exit_code(status);
        }
        const auto now = clock::now();
        if (停止.stop_requested() && !kill_at) {
            ::kill(-group, SIGTERM);
            kill_at = now + 宽限;
        }
        if (kill_at && !give_up_at && now >= *kill_at) {
            ::kill(-group, SIGKILL);
            give_up_at = now + after_kill;
        }
        if (give_up_at && now >= *give_up_at) return std::nullopt;
        std::this_thread::sleep_for(poll);
    }
}

bool 进程_结束(long pid) {
    // The test for a positive id matters because kill with 0 would signal the launcher's own
    // process group.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

std::string sh_引用(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        // Inside single quotes sh has no escape, so the quote is closed, an escaped one added and
        // a new one opened: it's becomes 'it'\''s'.
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string sh_命令文本(std::string_view 程序, const std::vector<std::string>& 参数) {
    std::string out = sh_引用(程序);
    for (const std::string& a : 参数) out += " " + sh_引用(a);
    return out;
}

}  // namespace orv::platform
