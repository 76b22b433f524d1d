// What a game run left for the crash diagnosis: the crash report and JVM error file it added and
// the game's log when the run wrote one. Taken before the run, read after it.
#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "diagnosis/diagnosis.h"

namespace orv::cli {

class 崩溃材料 {
  public:
    // 报告目录: the version's crash-reports folder; the game's folder is its parent.
    explicit 崩溃材料(std::string 报告目录);
    std::string 新崩溃报告() const;
    // The diagnosis over the run's files; none when the run left none that can be read.
    std::optional<diagnosis::诊断结果> 诊断(const std::string& 崩溃报告) const;

  private:
    std::string 报告目录_, 游戏目录_;
    std::set<std::string> 之前报告_, 之前错误文件_;
    std::filesystem::file_time_type 开始_;
};

}  // namespace orv::cli
