// Whole-file access and folders. Files are read and written whole, except the two writers
// below that hand out a handle for data arriving in pieces. No write ever follows a link.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

// Folder of the running executable (from /proc/self/exe), without a trailing '/'.
std::string executable_folder();

// The whole content, or nothing when the file cannot be read.
std::optional<std::string> read_file(const std::string& path);

// A file written in full beside its target and then renamed into place. The temporary file
// has a fresh random name and is created exclusively, never through a link, so nothing planted
// in the folder can receive the data; the rename replaces a link standing at the target
// instead of following it. Dropped without commit(), the temporary file is removed.
class FileReplacement {
  public:
    // `mode`: the permission bits the temporary file is created with (before the umask).
    explicit FileReplacement(std::string path, unsigned mode = 0644);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool ok() const { return fd_ >= 0; }  // created, and every call so far succeeded
    // After a failure: why, in the player's words (platform/write_failure.h); else empty.
    std::string failure() const;
    bool write(std::string_view bytes);
    bool set_mode(unsigned mode);  // exactly these bits, whatever the umask
    // Renames the file over the target, flushed to disk first when `durable`. True when the
    // new content stands at the target.
    bool commit(bool durable = true);

  private:
    void fail();
    std::string path_, temporary_;
    int fd_ = -1;
    int error_ = 0;  // errno of the first failure
};

// Removes what a FileReplacement left in the folder when its process died mid-write: only names
// of its own pattern (".orv-" + 16 hex digits + ".tmp"), only regular files (a link or a folder
// of that name stays), and only ones untouched for `min_age_seconds`, so that another process's
// write in progress keeps its file (a replacement is written in one go: ten seconds untouched
// is far past any write). The number removed.
int remove_stale_replacements(const std::string& folder, long min_age_seconds = 10);

// Creates an empty file for writing at exactly `path`, first removing whatever stands there
// (a leftover file, or a link, which is removed itself and never followed). The file is
// created exclusively, so a link planted again in between makes it fail rather than write
// elsewhere. The open descriptor, or -1 with errno set.
int create_fresh_file(const std::string& path, unsigned mode = 0644);

// Replaces the file atomically through FileReplacement: the data is flushed before the
// rename, so a crash mid-write leaves the old file whole.
bool write_file_atomic(const std::string& path, std::string_view bytes);
// The same; empty text on success, else why not in the player's words.
std::string write_file_atomic_reason(const std::string& path, std::string_view bytes);

// The same for files that hold secrets (an access token inside a script): the data is
// owner-only from the first byte, and the file ends with the given permission bits
// (e.g. 0700 for a script, 0600 for data; group and other bits are never set).
bool write_private_file(const std::string& path, std::string_view bytes, unsigned mode);

// Creates the folder and every missing parent. True when the folder exists afterwards; when
// not, errno tells why the first folder that could not be made failed.
bool make_folders(const std::string& path);

// The names in a folder ("." and ".." left out), in the order the system gives them; empty
// when the folder cannot be read.
std::vector<std::string> list_folder(const std::string& path);

bool file_exists(const std::string& path);        // a regular file (links followed)
bool plain_file_exists(const std::string& path);  // a regular file that is no link
bool folder_exists(const std::string& path);      // a folder (links followed)
bool remove_file(const std::string& path);        // true when nothing is left at the path

// True when every part of `relative` that already exists below `base`, except the last, is a
// real folder: a file written at base/relative then lands below base, not through a link or a
// file planted on the way.
bool only_folders_on_the_way(const std::string& base, std::string_view relative);

// Bytes as lower-case hexadecimal digits, two per byte (digests, random names).
std::string lower_hex(const unsigned char* bytes, size_t count);

// "a" + "/" + "b", without doubling the separator.
std::string join_path(std::string_view a, std::string_view b);

// The folder part of a path ("a/b/c" -> "a/b"; "c" -> ".").
std::string parent_folder(std::string_view path);

}  // namespace orv::platform
