#include "platform/write_failure.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace orv::platform {

std::string write_failure_text(int error, std::string_view path) {
    const char* plain = nullptr;
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            plain = "磁盘空间不足: ";
            break;
        case EROFS:
            plain = "文件夹只读: ";
            break;
        case EACCES:
        case EPERM:
            plain = "没有写入权限: ";
            break;
        default:
            return "写入失败: " + std::string(path) + ": " + std::strerror(error);
    }
    return plain + parent_folder(path);
}

std::string make_folders_for_writing(const std::string& folder) {
    if (make_folders(folder)) return {};
    return write_failure_text(errno, join_path(folder, "."));
}

}  // namespace orv::platform
