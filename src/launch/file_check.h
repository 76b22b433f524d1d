// The one existence check the launch preparation makes per file, counted so that the number
// of file-system calls per launch can be measured.
#pragma once
#include <cstddef>
#include <string>

#include "download/download_request.h"

namespace orv::launch {

struct 文件检查器 {
    size_t 次数 = 0;  // existence checks made so far
    // Present, and of the size the descriptor gives when it gives one: the same single stat
    // (a file of another size is fetched again; contents are not hashed at launch).
    bool 存在(const std::string& path, const download::文件校验& 校验 = {});
};

}  // namespace orv::launch
