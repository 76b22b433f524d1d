#include "platform/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/files.h"

namespace orv::platform {
namespace {

std::string real_path(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// A token renewal, the longest hold, ends within its request time-outs.
constexpr auto kLockWait = std::chrono::seconds(120);
constexpr auto kLockPoll = std::chrono::milliseconds(2);

int take_lock(const std::string& file, int& error) {
    int fd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    auto give_up = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() > give_up) {
            error = errno == EINTR ? EWOULDBLOCK : errno;
            ::close(fd);
            return -1;
        }
        std::this_thread::sleep_for(kLockPoll);
    }
    return fd;
}

}  // namespace

ProfileLock::ProfileLock(const std::string& file) : fd_(take_lock(file, error_)) {}

bool ProfileLock::busy() const {
    return error_ == EWOULDBLOCK;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool profile_is_outside_link(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    std::string target = real_path(file);
    std::string folder = real_path(parent_folder(file));
    if (target.empty() || folder.empty()) return true;  // dangling: its target is unknown
    // The slash stops a sibling from matching as a prefix: without it /a/bc/x would count as
    // inside /a/b. The root folder already ends in one.
    if (folder.back() != '/') folder += '/';
    return !target.starts_with(folder);
}

bool path_exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace orv::platform
