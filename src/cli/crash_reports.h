// Which crash report (or JVM error file) a game run added: the names before the run, the
// newest new one after.
#pragma once
#include <set>
#include <string>
#include <string_view>

namespace orv::cli {

// The files of the folder whose names start with 前缀 and end with 后缀 (none when it is missing).
std::set<std::string> 文件快照(const std::string& 文件夹, std::string_view 前缀,
                               std::string_view 后缀);

// The path of the newest such file that is not in 之前; empty when none appeared.
std::string 新文件(const std::string& 文件夹, const std::set<std::string>& 之前,
                   std::string_view 前缀, std::string_view 后缀);

// The "*.txt" files: the crash reports.
inline std::set<std::string> 崩溃报告快照(const std::string& 文件夹) {
    return 文件快照(文件夹, "", ".txt");
}
inline std::string 新崩溃报告(const std::string& 文件夹, const std::set<std::string>& 之前) {
    return 新文件(文件夹, 之前, "", ".txt");
}

}  // namespace orv::cli
