#include "download/part_file.h"

#include <filesystem>

#include "platform/file_handle.h"
#include "platform/files.h"
#include "platform/write_failure.h"
#include "support/ascii.h"

namespace orv::download {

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

// The size is compared first, so a file of the wrong length is turned down without being read.
// Expected hashes are lowered because the computed ones are lower-case.
bool 文件相符(const std::string& 路径, const 文件校验& 校验) {
    if (!已有文件相符(路径, 校验)) return false;
    return 校验.哈希.empty() || 文件SHA1(路径) == ascii_lower(校验.哈希);
}

std::string 数据SHA1(std::string_view 数据) {
    return platform::sha1_hex(数据);
}

std::string 文件SHA1(const std::string& 路径) {
    return platform::file_sha1_hex(路径);
}

部分文件::部分文件(std::string 路径) : 路径_(std::move(路径)) {}

部分文件::~部分文件() {
    放弃();
}

std::string 部分文件::打开() {
    放弃();
    // A leftover ".part" or a link planted at that name is removed, never written through.
    if (文件_.create_fresh(临时路径()).empty()) return {};
    // Its folder may be missing because it could not be made: made again here, so that the
    // reason is the disk's (read-only, full) and not a missing folder.
    std::string folder = platform::parent_folder(路径_);
    if (std::string why = platform::make_folders_for_writing(folder); !why.empty()) return why;
    if (文件_.create_fresh(临时路径()).empty()) return {};
    return 写入错误();
}

bool 部分文件::写入(std::uint64_t 偏移, std::string_view 数据) {
    return 文件_.write_at(偏移, 数据);
}

std::string 部分文件::写入错误() const {
    return platform::write_failure_text(文件_.error(), 临时路径());
}

bool 部分文件::清空() {
    return 文件_.truncate(0);
}

std::string 部分文件::完成(std::uint64_t 已收, std::uint64_t 总长, const 文件校验& 校验) {
    std::string reason;
    std::string err;
    if (!文件_.is_open()) {
        reason = "文件未打开";
    } else if (err = 文件_.close(); !err.empty()) {
        reason = 写入错误();
    } else if (总长 != 0 && 已收 != 总长) {
        reason = "大小不符: 收到 " + std::to_string(已收) + " 字节, 应为 " + std::to_string(总长);
    } else if (校验.大小 && 已收 != *校验.大小) {
        reason =
            "大小不符: 收到 " + std::to_string(已收) + " 字节, 应为 " + std::to_string(*校验.大小);
    } else if (!校验.哈希.empty() && 文件SHA1(临时路径()) != ascii_lower(校验.哈希)) {
        reason = "SHA-1 校验不符";
    } else if (err = platform::rename_file(临时路径(), 路径_); !err.empty()) {
        reason = err;
    } else {
        return {};
    }
    platform::remove_file(临时路径());
    return reason;
}

// After 完成 the handle is closed, so the destructor's call returns here and touches nothing on
// disk.
void 部分文件::放弃() {
    if (!文件_.is_open()) return;
    文件_.close();
    platform::remove_file(临时路径());
}

}  // namespace orv::download
