/*
 * Writes the content to a temporary file beside the target and renames it over the target once
 * every step has succeeded.
 */
#include "platform/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace orv::platform {

bool write_private_file(const std::string& path, std::string_view bytes, unsigned mode) {
    std::string tmp = path + ".XXXXXX";
    // mkstemp creates the file 0600, so the content is never readable by others.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // fflush must come before fsync, which cannot see bytes still in the stdio buffer. The mask
    // drops group and other bits: 0755 becomes 0700.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() &&
              std::fflush(f) == 0 && ::fchmod(fd, static_cast<mode_t>(mode & 0700)) == 0 &&
              ::fsync(fd) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace orv::platform
