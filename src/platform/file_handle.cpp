/*
 * Writes a file piece by piece at given offsets through one owned descriptor, and hashes bytes or
 * whole files with nettle's SHA-1. create_fresh has to succeed before write_at, truncate and close
 * can do their work; close or the destructor then gives the descriptor up. A failing member call
 * keeps its errno value in error_, which a later success does not clear.
 */
#include "platform/file_handle.h"

#include <fcntl.h>
#include <nettle/sha1.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "platform/write_failure.h"

namespace orv::platform {
namespace {

std::string digest_hex(sha1_ctx& ctx) {
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&ctx, sizeof digest, digest);
    return lower_hex(digest, sizeof digest);
}

}  // namespace

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FileHandle::create_fresh(const std::string& path, unsigned mode) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    fd_ = create_fresh_file(path, mode);
    if (fd_ >= 0) return {};
    error_ = errno;
    return std::strerror(error_);
}

// pwrite may take only part of the bytes, so the loop moves the view and the offset on together:
// 10 bytes at offset 100 with 4 written leaves 6 to go at 104. Empty input succeeds without
// touching the descriptor.
bool FileHandle::write_at(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;  // nothing written and no error: the disk is full
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool FileHandle::truncate(std::uint64_t length) {
    if (fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(length)) == 0) return true;
    error_ = fd_ < 0 ? EBADF : errno;
    return false;
}

std::string FileHandle::close() {
    if (fd_ < 0) return std::strerror(error_ = EBADF);
    // fd_ becomes -1 even when the close fails, so the destructor cannot close the same number
    // again.
    if (::close(std::exchange(fd_, -1)) == 0) return {};
    error_ = errno;
    return std::strerror(error_);
}

std::string rename_file(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::string() : write_failure_text(errno, to);
}

std::string sha1_hex(std::string_view bytes) {
    sha1_ctx ctx;
    sha1_init(&ctx);
    sha1_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return digest_hex(ctx);
}

std::string file_sha1_hex(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    sha1_ctx ctx;
    sha1_init(&ctx);
    std::uint8_t buf[65536];
    // Feeding the hash in 64 KiB pieces keeps memory use the same for a file of any size.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return {};
        }
        if (n == 0) break;
        sha1_update(&ctx, static_cast<size_t>(n), buf);
    }
    ::close(fd);
    return digest_hex(ctx);
}

}  // namespace orv::platform
