// A file written in pieces at byte offsets (downloads whose segments arrive out of order),
// and the file operations that finish such a file: rename and SHA-1.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::platform {

class FileHandle {
  public:
    FileHandle() = default;
    ~FileHandle();  // closes without reporting
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Creates an empty file at exactly `path` as create_fresh_file does (whatever stands there,
    // a link included, is removed and never followed). Empty text on success, else the
    // system's reason. A handle already open is closed first.
    std::string create_fresh(const std::string& path, unsigned mode = 0644);
    bool is_open() const { return fd_ >= 0; }
    bool write_at(std::uint64_t offset, std::string_view bytes);  // all of it, or false
    bool truncate(std::uint64_t length);
    // Empty text when everything written reached the file, else the system's reason.
    std::string close();
    // The errno value of the last call that failed (0 when none has).
    int error() const { return error_; }

  private:
    int fd_ = -1;
    int error_ = 0;
};

// Moves a file over `to` (a link standing there is replaced, not followed). Empty text on
// success, else the reason in the player's words (platform/write_failure.h).
std::string rename_file(const std::string& from, const std::string& to);

// SHA-1 as 40 lower-case hex digits; for a file, empty when it cannot be read.
std::string sha1_hex(std::string_view bytes);
std::string file_sha1_hex(const std::string& path);

}  // namespace orv::platform
