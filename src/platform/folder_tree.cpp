/*
 * Moves and deletes entries below a folder, working on open folder descriptors instead of ever
 * longer paths. Both deletions open a starting folder and pass its descriptor to a recursive
 * helper, which lists the names, checks each entry's own kind and opens real sub-folders one level
 * at a time. Every level's descriptor stays open until its sub-folders are done, so the depth
 * limit also bounds how many are held.
 */
#include "platform/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace orv::platform {
namespace {

// Each level holds one open folder; a tree deeper than this is not walked any further.
constexpr int kMaxDepth = 200;

// O_NOFOLLOW makes this fail if the name has turned into a link since is_real_folder looked at it.
int open_folder_at(int parent, const char* name) {
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in an open folder, "." and ".." left out; `fd` stays open.
std::vector<std::string> names_in(int fd) {
    std::vector<std::string> names;
    // closedir also closes the descriptor it reads from, so it gets a duplicate and the caller can
    // still use `fd` for openat and unlinkat. Both share one read position, so a folder is listed
    // once per open.
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return names;
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        ::close(copy);
        return names;
    }
    // All names are gathered before the caller deletes anything, so removals cannot disturb the
    // reading.
    while (const dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// The entry's own kind: a link is a link, not what it points to.
bool is_real_folder(int parent, const char* name, bool& exists) {
    struct stat st {};
    exists = ::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    return exists && S_ISDIR(st.st_mode);
}

bool remove_at(int parent, const char* name, int depth) {
    bool exists = false;
    if (!is_real_folder(parent, name, exists)) {
        // An entry that disappears between the check and the unlink counts as removed.
        return !exists || ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
    }
    if (depth > kMaxDepth) return false;
    int fd = open_folder_at(parent, name);
    if (fd < 0) return false;
    bool ok = true;
    // The recursive call stands before `&& ok`, so one failure does not stop the siblings from
    // being removed.
    for (const std::string& child : names_in(fd))
        ok = remove_at(fd, child.c_str(), depth + 1) && ok;
    ::close(fd);
    return (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && ok;
}

bool ends_with_folded(std::string_view name, std::string_view suffix) {
    // Only ASCII letters are folded: "A.JAR" ends in ".jar", while other bytes must match exactly.
    // An empty suffix matches every name.
    if (name.size() < suffix.size()) return false;
    name.remove_prefix(name.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (fold(name[i]) != fold(suffix[i])) return false;
    }
    return true;
}

int sweep(int fd, std::string_view suffix, int depth) {
    int removed = 0;
    for (const std::string& name : names_in(fd)) {
        bool exists = false;
        if (is_real_folder(fd, name.c_str(), exists)) {
            if (depth >= kMaxDepth) continue;
            int child = open_folder_at(fd, name.c_str());
            if (child < 0) continue;
            removed += sweep(child, suffix, depth + 1);
            ::close(child);
        } else if (exists && ends_with_folded(name, suffix) &&
                   ::unlinkat(fd, name.c_str(), 0) == 0) {
            ++removed;
        }
    }
    return removed;
}

// "/a/b//" gives "b"; "/" gives an empty name, which 删除目录树 refuses.
std::string last_part(const std::string& path) {
    std::string_view p = path;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    size_t slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

}  // namespace

bool 改名_不覆盖(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two errors mean the flag or the call is unsupported; any other, such as EEXIST,
    // is the final answer.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace flag: look first, then rename.
    struct stat st {};
    // lstat also sees a dangling link as occupying the target.
    if (::lstat(to.c_str(), &st) == 0 || errno != ENOENT) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool 删除目录树(const std::string& path) {
    std::string name = last_part(path);
    if (name.empty() || name == "/" || name == "." || name == "..") return false;
    int parent = ::open(parent_folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without a parent folder there is nothing to remove, which counts as success.
    if (parent < 0) return errno == ENOENT;
    bool ok = remove_at(parent, name.c_str(), 0);
    ::close(parent);
    return ok;
}

int 删除后缀文件(const std::string& folder, std::string_view suffix) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int removed = sweep(fd, suffix, 0);
    ::close(fd);
    return removed;
}

}  // namespace orv::platform
