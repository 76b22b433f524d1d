// Whole-archive extraction of native library jars into the shared natives folder. Every entry
// name is checked first: one that is absolute, holds an empty/"."/".." segment, or is a
// symbolic link is skipped, and nothing is written through a link already in the folder.
#pragma once
#include <string>
#include <vector>

#include "launch/libraries.h"

namespace orv::launch {

struct 解压结果 {
    bool 打开成功 = false;  // the archive could be read
    int 文件数 = 0;         // files written
    int 跳过数 = 0;         // entries refused by the checks or failed to write
    // The first entry that could not be written for the disk's sake: why, in the player's
    // words ("磁盘空间不足: …/natives"); the file that stood there is left as it was.
    std::string 写入错误;
};

// Extracts every entry, keeping the archive's folders; existing files are replaced.
解压结果 解压到目录(const std::string& archive, const std::string& folder);

// Extracts every native library of the chain into `natives_folder`; returns the files written.
// `写入错误`, when given, receives the first write failure of any archive.
int 解压原生库(const 版本链& chain, const 库环境& env, const std::string& natives_folder,
               std::string* 写入错误 = nullptr);

}  // namespace orv::launch
