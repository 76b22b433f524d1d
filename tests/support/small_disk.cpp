/*
 * Mounts a tmpfs on a folder inside a temporary one, and can fill it or turn it read-only.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace orv::test {

SmallDisk::SmallDisk(std::string_view size) : path_(base_ / "disk") {
    std::filesystem::create_directory(path_);
    std::string options = "size=" + std::string(size) + ",mode=0755";
    mounted_ =
        ::mount("orv-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    // Runs before base_ is destroyed, so the folder is no longer a mount point when it is removed;
    // MNT_DETACH works even with files still open.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

std::string SmallDisk::operator/(std::string_view relative) const {
    return path_ + "/" + std::string(relative);
}

bool SmallDisk::fill() const {
    int fd = ::open((path_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    static const char block[4096] = {};
    size_t chunk = sizeof block;
    while (chunk > 0) {  // ever smaller pieces, down to the last byte that fits
        ssize_t n = ::write(fd, block, chunk);
        if (n < 0 && errno == EINTR) continue;
        // A full disk halves the piece: 4096, 2048, down to 1, then 0 ends the loop.
        if (n <= 0) chunk /= 2;
    }
    ::close(fd);
    return true;
}

bool SmallDisk::make_read_only() const {
    // A remount replaces the flags, so nosuid and nodev are given again.
    return mounted_ && ::mount(nullptr, path_.c_str(), nullptr,
                               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

}  // namespace orv::test
