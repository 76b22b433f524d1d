#include "download/part_file.h"

#include <fcntl.h>
#include <nettle/sha1.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/files.h"

namespace orv::download {

namespace {

std::string 小写(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string 十六进制(const std::uint8_t* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

bool 是SHA1(std::string_view 文本) {
    if (文本.size() != 40) return false;
    for (char c : 文本) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

bool 已有文件相符(const std::string& 路径, const 文件校验& 校验) {
    if (!校验.大小) return platform::file_exists(路径);
    std::error_code ec;
    auto size = std::filesystem::file_size(路径, ec);  // fails for a folder or a missing file
    return !ec && size == *校验.大小;
}

bool 文件相符(const std::string& 路径, const 文件校验& 校验) {
    if (!已有文件相符(路径, 校验)) return false;
    return 校验.哈希.empty() || 文件SHA1(路径) == 小写(校验.哈希);
}

std::string 数据SHA1(std::string_view 数据) {
    sha1_ctx ctx;
    sha1_init(&ctx);
    sha1_update(&ctx, 数据.size(), reinterpret_cast<const std::uint8_t*>(数据.data()));
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&ctx, sizeof digest, digest);
    return 十六进制(digest, sizeof digest);
}

std::string 文件SHA1(const std::string& 路径) {
    int fd = ::open(路径.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    sha1_ctx ctx;
    sha1_init(&ctx);
    std::uint8_t buf[65536];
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
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&ctx, sizeof digest, digest);
    return 十六进制(digest, sizeof digest);
}

部分文件::部分文件(std::string 路径) : 路径_(std::move(路径)) {}

部分文件::~部分文件() {
    放弃();
}

std::string 部分文件::打开() {
    放弃();
    // A leftover ".part" or a link planted at that name is removed, never written through.
    fd_ = platform::create_fresh_file(临时路径());
    if (fd_ < 0) return "无法写入 " + 临时路径() + ": " + std::strerror(errno);
    return {};
}

bool 部分文件::写入(std::uint64_t 偏移, std::string_view 数据) {
    while (!数据.empty()) {
        ssize_t n = ::pwrite(fd_, 数据.data(), 数据.size(), static_cast<off_t>(偏移));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        数据.remove_prefix(static_cast<size_t>(n));
        偏移 += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool 部分文件::清空() {
    return fd_ >= 0 && ::ftruncate(fd_, 0) == 0;
}

std::string 部分文件::完成(std::uint64_t 已收, std::uint64_t 总长, const 文件校验& 校验) {
    std::string reason;
    if (fd_ < 0) {
        reason = "文件未打开";
    } else if (::close(std::exchange(fd_, -1)) != 0) {
        reason = std::string("写入失败: ") + std::strerror(errno);
    } else if (总长 != 0 && 已收 != 总长) {
        reason = "大小不符: 收到 " + std::to_string(已收) + " 字节, 应为 " + std::to_string(总长);
    } else if (校验.大小 && 已收 != *校验.大小) {
        reason =
            "大小不符: 收到 " + std::to_string(已收) + " 字节, 应为 " + std::to_string(*校验.大小);
    } else if (!校验.哈希.empty() && 文件SHA1(临时路径()) != 小写(校验.哈希)) {
        reason = "SHA-1 校验不符";
    } else if (::rename(临时路径().c_str(), 路径_.c_str()) != 0) {
        reason = "无法移入 " + 路径_ + ": " + std::strerror(errno);
    } else {
        return {};
    }
    ::unlink(临时路径().c_str());
    return reason;
}

void 部分文件::放弃() {
    if (fd_ < 0) return;
    ::close(std::exchange(fd_, -1));
    ::unlink(临时路径().c_str());
}

}  // namespace orv::download
