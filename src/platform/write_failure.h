// A write that failed, in the player's words: a full disk, a read-only folder and a refused
// permission each say so and name the folder; any other failure names the file and the
// system's reason.
#pragma once
#include <string>
#include <string_view>

namespace orv::platform {

// `error` is the errno value the write failed with; `path` the file that was being written
// (or the folder that was being made).
//   ENOSPC, EDQUOT  "磁盘空间不足: <folder>"
//   EROFS           "文件夹只读: <folder>"
//   EACCES, EPERM   "没有写入权限: <folder>"
//   anything else   "写入失败: <path>: <system's reason>"
std::string write_failure_text(int error, std::string_view path);

// Makes the folder and its missing parents: empty text when it exists afterwards, else one of
// the refusals above naming `folder`, or "无法建立文件夹: <folder>: <system's reason>".
std::string make_folders_for_writing(const std::string& folder);

}  // namespace orv::platform
