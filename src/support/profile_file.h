// INI ("private profile") files with the Windows profile-function semantics: GBK on disk, CRLF
// lines, section and key names compared case-insensitively, leading blanks ignored, values
// read up to 10240 bytes, a missing file/section/key reads as empty. Lines may end in CR LF, LF
// or CR; a file starting with a UTF-8 byte-order mark is read as UTF-8. Every call reads or
// writes the file itself; writes are atomic (temp file + rename) and each read-modify-write
// holds a lock shared by all processes (flock on "<file>.lock"), so concurrent writers, in this
// process or another, lose nothing. Names and values in memory are UTF-8.
#pragma once
#include <string>
#include <string_view>

#include "platform/profile_lock.h"

namespace orv::support {

inline constexpr size_t kProfileValueLimit = 10240;

std::string profile_read(const std::string& file, std::string_view section, std::string_view key);

// Several reads and writes under one hold of the file's lock, for a caller that must decide
// on what the file holds now (a token renewal re-reads the stored token). Never open a second
// session, or call profile_write, on the same file while one is alive: the lock is not
// re-entrant. When the lock cannot be had (the folder is read-only, a link sits at the lock's
// name, the holder has not let go for two minutes) reads still work and writes fail.
class ProfileSession {
  public:
    explicit ProfileSession(std::string file);
    ProfileSession(const ProfileSession&) = delete;
    ProfileSession& operator=(const ProfileSession&) = delete;

    bool locked() const { return lock_.held(); }
    std::string read(std::string_view section, std::string_view key) const;
    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Why the last write failed, in the player's words and naming the file or its folder
    // ("文件夹只读: /run"); empty after a write that succeeded.
    const std::string& failure() const { return failure_; }

  private:
    std::string why_not_writable() const;
    std::string file_;
    platform::ProfileLock lock_;
    std::string failure_;
};

// Creates the file and the section when needed; the empty value leaves "key=". A line break
// inside the value is written as a blank, so a value can never add lines of its own. Takes the
// lock for this one write. False when nothing was written; then `failure` (when given) says why.
bool profile_write(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value, std::string* failure = nullptr);

// The same operations on a file's content, for callers that hold it already.
std::string profile_find(std::string_view content, std::string_view section, std::string_view key);
std::string profile_update(std::string_view content, std::string_view section, std::string_view key,
                           std::string_view value);

}  // namespace orv::support
