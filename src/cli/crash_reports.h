// Which crash report a game run added: the names before the run, the newest new one after.
#pragma once
#include <set>
#include <string>

namespace orv::cli {

// The "*.txt" files of the folder (none when it is missing).
std::set<std::string> 崩溃报告快照(const std::string& 文件夹);

// The path of the newest "*.txt" file that is not in 之前; empty when none appeared.
std::string 新崩溃报告(const std::string& 文件夹, const std::set<std::string>& 之前);

}  // namespace orv::cli
