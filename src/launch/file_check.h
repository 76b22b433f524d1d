// The one existence check the launch preparation makes per file, counted so that the number
// of file-system calls per launch can be measured.
#pragma once
#include <cstddef>
#include <string>

namespace orv::launch {

struct 文件检查器 {
    size_t 次数 = 0;  // existence checks made so far
    bool 存在(const std::string& path);
};

}  // namespace orv::launch
