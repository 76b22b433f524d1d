#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/machine_identity.h"
#include "platform/write_failure.h"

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
        if (n == 0) errno = ENOSPC;  // nothing written and no error: the disk is full
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

namespace {

constexpr int kCreateNew = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// A name nobody can guess in advance, so no link can be waiting there. Should the kernel's
// random source fail, a per-process counter still gives distinct names; the exclusive create
// keeps even a guessed name from being written through.
std::string fresh_name() {
    static std::atomic<unsigned> counter{0};
    unsigned char bytes[8];
    if (!random_bytes(bytes, sizeof bytes)) {
        unsigned long long v =
            (static_cast<unsigned long long>(::getpid()) << 32) | counter.fetch_add(1);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(v);
            v >>= 8;
        }
    }
    return ".orv-" + lower_hex(bytes, sizeof bytes) + ".tmp";
}

bool replacement_name(std::string_view name) {
    constexpr std::string_view head = ".orv-", tail = ".tmp";
    if (name.size() != head.size() + 16 + tail.size() || !name.starts_with(head) ||
        !name.ends_with(tail))
        return false;
    std::string_view digits = name.substr(head.size(), 16);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Writes a temporary file and renames it over the target. The temporary file is created with
// create_mode and then given final_mode, so a crash mid-write leaves the old file whole and a
// private file is never readable by others.
std::string replace_file(const std::string& path, std::string_view bytes, mode_t create_mode,
                         std::optional<mode_t> final_mode) {
    FileReplacement file(path, create_mode);
    if (final_mode) file.set_mode(*final_mode);
    file.write(bytes);
    return file.commit() ? std::string() : file.failure();
}

// A replaced file keeps its permissions (an owner-only file stays owner-only); a link at the
// name lends nothing, it is only replaced.
std::optional<mode_t> kept_mode(const std::string& path) {
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    return std::nullopt;
}

}  // namespace

FileReplacement::FileReplacement(std::string path, unsigned mode) : path_(std::move(path)) {
    std::string folder = parent_folder(path_);
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        temporary_ = join_path(folder, fresh_name());
        fd_ = ::open(temporary_.c_str(), kCreateNew, static_cast<mode_t>(mode & 07777));
        if (fd_ < 0) error_ = errno;
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ >= 0) error_ = 0;
}

std::string FileReplacement::failure() const {
    return error_ == 0 ? std::string() : write_failure_text(error_, path_);
}

FileReplacement::~FileReplacement() {
    fail();
}

void FileReplacement::fail() {
    if (fd_ < 0) return;
    if (error_ == 0) error_ = errno;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

bool FileReplacement::write(std::string_view bytes) {
    if (fd_ >= 0 && !write_all(fd_, bytes)) fail();
    return ok();
}

bool FileReplacement::set_mode(unsigned mode) {
    if (fd_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0) fail();
    return ok();
}

bool FileReplacement::commit(bool durable) {
    if (fd_ < 0) return false;
    // The first failure is the one to tell (a full disk shows at fsync, or at close).
    bool written = !durable || ::fsync(fd_) == 0;
    if (!written) error_ = errno;
    if (::close(fd_) != 0 && written) {
        error_ = errno;
        written = false;
    }
    fd_ = -1;
    if (written && ::rename(temporary_.c_str(), path_.c_str()) == 0) return true;
    if (written) error_ = errno;
    ::unlink(temporary_.c_str());
    return false;
}

int create_fresh_file(const std::string& path, unsigned mode) {
    // Bounded: someone planting a new entry after every removal gets an error, not a loop.
    for (int attempt = 0; attempt < 4; ++attempt) {
        int fd = ::open(path.c_str(), kCreateNew, static_cast<mode_t>(mode & 07777));
        if (fd >= 0 || errno != EEXIST) return fd;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    }
    errno = EEXIST;
    return -1;
}

bool write_file_atomic(const std::string& path, std::string_view bytes) {
    return write_file_atomic_reason(path, bytes).empty();
}

std::string write_file_atomic_reason(const std::string& path, std::string_view bytes) {
    return replace_file(path, bytes, 0644, kept_mode(path));
}

bool write_private_file(const std::string& path, std::string_view bytes, unsigned mode) {
    return replace_file(path, bytes, 0600, static_cast<mode_t>(mode & 0700)).empty();
}

bool make_folders(const std::string& path) {
    if (path.empty()) return false;
    if (folder_exists(path)) return true;
    std::string parent = parent_folder(path);
    // A parent that cannot be made ends it here, so errno tells why (a read-only disk), not
    // that the parent is missing.
    if (parent != path && parent != "." && !folder_exists(parent) && !make_folders(parent))
        return false;
    if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return folder_exists(path);
    return false;
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool plain_file_exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folder_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> list_folder(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

int remove_stale_replacements(const std::string& folder, long min_age_seconds) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    int removed = 0;
    const time_t now = ::time(nullptr);
    for (const std::string& name : list_folder(folder)) {
        struct stat st {};
        if (!replacement_name(name) || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode) && now - st.st_mtime >= min_age_seconds &&
            ::unlinkat(dir, name.c_str(), 0) == 0)
            ++removed;
    }
    ::close(dir);
    return removed;
}

bool remove_file(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool only_folders_on_the_way(const std::string& base, std::string_view relative) {
    std::string cur = base;
    for (;;) {
        size_t slash = relative.find('/');
        if (slash == std::string_view::npos) return true;  // the last part may be anything
        cur = join_path(cur, relative.substr(0, slash));
        relative.remove_prefix(slash + 1);
        struct stat st {};
        if (::lstat(cur.c_str(), &st) != 0) return errno == ENOENT;  // made fresh later
        if (!S_ISDIR(st.st_mode)) return false;
    }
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

std::string lower_hex(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace orv::platform
