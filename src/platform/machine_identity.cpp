/*
 * Supplies the machine's id, the user's id and a random secret kept in a key file. user_secret
 * picks the path and user_secret_at creates the file if it is missing, then reads it back. Reading
 * back, rather than returning the new bytes, makes processes that start together agree on one
 * secret.
 */
#include "platform/machine_identity.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/run_folder.h"

namespace orv::platform {
namespace {

constexpr size_t kSecretSize = 32;

std::string trimmed(std::string s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t start = 0;
    while (start < s.size() && blank(s[start])) ++start;
    return s.substr(start);
}

// Writes a fresh secret to a private temporary file and links it into place; link() fails when
// another process got there first, and then that process's secret is the one used.
void create_secret(const std::string& path) {
    unsigned char bytes[kSecretSize];
    if (!random_bytes(bytes, sizeof bytes)) return;
    std::string tmp = path + ".new" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // A short write counts as failure, and the bytes are flushed to disk before the name is
    // linked, so the key path never shows a partly written secret.
    bool ok =
        ::write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // Unlike rename, link cannot replace a key already in place.
    if (ok) ::link(tmp.c_str(), path.c_str());
    ::unlink(tmp.c_str());
}

}  // namespace

std::string machine_id() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (auto content = read_file(path)) {
            std::string id = trimmed(*content);
            if (!id.empty()) return id;
        }
    }
    return {};
}

std::string user_id() {
    return std::to_string(::getuid());
}

std::string user_secret() {
    std::string base = user_data_home();
    if (base.empty()) return {};
    return user_secret_at(join_path(base, "orvlauncher/key"));
}

std::string user_secret_at(const std::string& path) {
    if (!file_exists(path)) {
        make_folders(parent_folder(path));
        create_secret(path);
    }
    auto content = read_file(path);
    // Anything other than exactly 32 bytes is refused.
    if (!content || content->size() != kSecretSize) return {};
    return *content;
}

bool random_bytes(unsigned char* out, size_t count) {
    while (count > 0) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues until the buffer is full.
        ssize_t n = ::getrandom(out, count, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace orv::platform
