#include "launch/file_check.h"

#include "platform/files.h"

namespace orv::launch {

bool 文件检查器::存在(const std::string& path) {
    ++次数;
    return platform::file_exists(path);
}

}  // namespace orv::launch
