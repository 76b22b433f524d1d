/*
 * Counts each existence check before making it, whatever its result.
 */
#include "launch/file_check.h"

#include "download/part_file.h"

namespace orv::launch {

bool 文件检查器::存在(const std::string& path, const download::文件校验& 校验) {
    ++次数;
    return download::已有文件相符(path, 校验);
}

}  // namespace orv::launch
