/*
 * Changes and reads execute bits and symbolic links; the checks use lstat, so a link is judged as
 * itself and not by its target.
 */
#include "platform/file_modes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace orv::platform {

bool set_executable(const std::string& path, bool executable) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    mode_t mode = st.st_mode & 07777;
    // Execute follows read: a file only its owner may read stays only its owner's to run.
    mode_t exec = S_IXUSR | ((mode & S_IRGRP) ? S_IXGRP : 0) | ((mode & S_IROTH) ? S_IXOTH : 0);
    // Adding turns 0640 into 0750 and 0600 into 0700; removing clears all three execute bits,
    // whatever the read bits say.
    mode = executable ? (mode | exec) : (mode & ~(S_IXUSR | S_IXGRP | S_IXOTH));
    return ::chmod(path.c_str(), mode) == 0;
}

bool is_executable(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

bool make_link(const std::string& target, const std::string& at) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || ::unlink(at.c_str()) != 0) return false;
    }
    return ::symlink(target.c_str(), at.c_str()) == 0;
}

std::optional<std::string> read_link(const std::string& path) {
    std::vector<char> buffer(4096);
    ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    // readlink cuts a long text without an error, so a completely filled buffer counts as failure;
    // texts of up to 4095 bytes come back whole.
    if (n < 0 || static_cast<size_t>(n) >= buffer.size()) return std::nullopt;
    return std::string(buffer.data(), static_cast<size_t>(n));
}

}  // namespace orv::platform
