#include "platform/write_failure.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace orv::platform {
namespace {

// The refusals a player can act on, each in its own words; nullptr for any other error.
const char* plain_refusal(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "磁盘空间不足: ";
        case EROFS:
            return "文件夹只读: ";
        case EACCES:
        case EPERM:
            return "没有写入权限: ";
        default:
            return nullptr;
    }
}

}  // namespace

std::string write_failure_text(int error, std::string_view path) {
    if (const char* plain = plain_refusal(error)) return plain + parent_folder(path);
    return "写入失败: " + std::string(path) + ": " + std::strerror(error);
}

std::string make_folders_for_writing(const std::string& folder) {
    if (make_folders(folder)) return {};
    // A file where a folder should be makes mkdir say that it exists.
    const int error = errno == EEXIST ? ENOTDIR : errno;
    if (const char* plain = plain_refusal(error)) return plain + folder;
    return "无法建立文件夹: " + folder + ": " + std::strerror(error);
}

}  // namespace orv::platform
