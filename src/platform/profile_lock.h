// The system side of the settings (INI) files: the lock that serialises their writers across
// processes, and the link checks made before one is replaced. The format itself is in
// support/profile_file.
#pragma once
#include <string>

namespace orv::platform {

// An exclusive lock shared by all processes: flock on "<file>.lock", opened without following
// a link, so a link planted at that name can never make the launcher create or lock a file
// elsewhere. Not re-entrant. Waits up to two minutes for a holder to let go: one that hangs (a
// stopped process) must not freeze every other writer for ever.
class ProfileLock {
  public:
    explicit ProfileLock(const std::string& file);
    ~ProfileLock();  // closing the last descriptor releases the lock
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Not held: the errno value of the failed step; busy() when the wait ran out.
    int error() const { return error_; }
    bool busy() const;

  private:
    int error_ = 0;
    int fd_;
};

// True when the file is a symbolic link whose target lies outside the file's own folder (or
// cannot be resolved). Such a file is read through the link but never written: replacing it
// would copy a foreign file into the folder, writing through it would change that file.
bool profile_is_outside_link(const std::string& file);

// Whether anything stands at the path, a link (even a dangling one) included.
bool path_exists(const std::string& path);

}  // namespace orv::platform
