#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace orv::platform {

std::string executable_folder() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    return parent_folder(std::string_view(buf, static_cast<size_t>(n)));
}

std::optional<std::string> read_file(const std::string& path) {
    // Non-blocking open: a pipe or device at the path must not hang the reader.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

static bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

namespace {

// Writes a temporary file in the same folder and renames it over the target. The temporary
// file is created with create_mode and then given final_mode, so a crash mid-write leaves the
// old file whole and a private file is never readable by others.
bool replace_file(const std::string& path, std::string_view bytes, mode_t create_mode,
                  std::optional<mode_t> final_mode) {
    // Unique per process and call, so concurrent writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    std::string tmp =
        path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create_mode);
    if (fd < 0) return false;
    bool ok = !final_mode || ::fchmod(fd, *final_mode) == 0;
    ok = ok && write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view bytes) {
    // A replaced file keeps its permissions (an owner-only file stays owner-only).
    struct stat old {};
    std::optional<mode_t> keep;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) keep = old.st_mode & 07777;
    return replace_file(path, bytes, 0644, keep);
}

bool write_private_file(const std::string& path, std::string_view bytes, unsigned mode) {
    return replace_file(path, bytes, 0600, static_cast<mode_t>(mode & 0700));
}

bool make_folders(const std::string& path) {
    if (path.empty()) return false;
    if (folder_exists(path)) return true;
    std::string parent = parent_folder(path);
    if (parent != path && parent != "." && !folder_exists(parent)) make_folders(parent);
    if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return folder_exists(path);
    return false;
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folder_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool remove_file(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string join_path(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    std::string r(a);
    if (r.back() != '/') r += '/';
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    r += b;
    return r;
}

std::string parent_folder(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    auto pos = path.rfind('/');
    if (pos == std::string_view::npos) return ".";
    if (pos == 0) return "/";
    return std::string(path.substr(0, pos));
}

}  // namespace orv::platform
