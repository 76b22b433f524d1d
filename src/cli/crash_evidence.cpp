#include "cli/crash_evidence.h"

#include <chrono>
#include <vector>

#include "cli/crash_reports.h"

namespace orv::cli {
namespace {

constexpr const char* 错误文件前缀 = "hs_err_pid";
constexpr const char* 错误文件后缀 = ".log";
// The game's own log and the launcher's copy of the game's output.
constexpr const char* 日志[] = {"logs/latest.log", "logs/orvlauncher-last.log"};

}  // namespace

崩溃材料::崩溃材料(std::string 报告目录)
    : 报告目录_(std::move(报告目录)),
      游戏目录_(std::filesystem::path(报告目录_).parent_path()),
      之前报告_(崩溃报告快照(报告目录_)),
      之前错误文件_(文件快照(游戏目录_, 错误文件前缀, 错误文件后缀)),
      // A second's slack: file times are taken from a coarser clock than now().
      开始_(std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1)) {}

std::string 崩溃材料::新崩溃报告() const {
    return cli::新崩溃报告(报告目录_, 之前报告_);
}

std::optional<diagnosis::诊断结果> 崩溃材料::诊断(const std::string& 崩溃报告) const {
    std::vector<std::string> 路径;
    if (!崩溃报告.empty()) 路径.push_back(崩溃报告);
    auto 错误文件 = 新文件(游戏目录_, 之前错误文件_, 错误文件前缀, 错误文件后缀);
    if (!错误文件.empty()) 路径.push_back(错误文件);
    for (const char* name : 日志) {
        auto p = std::filesystem::path(游戏目录_) / name;
        std::error_code ec;
        auto time = std::filesystem::last_write_time(p, ec);
        // A log older than the run tells of another run.
        if (!ec && time >= 开始_) 路径.push_back(p);
    }
    std::vector<diagnosis::诊断材料> 材料;
    for (const auto& p : 路径) {
        std::string 错误;
        if (auto m = diagnosis::读取诊断材料(p, 错误)) 材料.push_back(std::move(*m));
    }
    if (材料.empty()) return std::nullopt;
    return diagnosis::诊断(材料);
}

}  // namespace orv::cli
