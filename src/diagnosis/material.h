// What a diagnosis reads: a crash report, a log or a JVM error file, bounded in size.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace orv::diagnosis {

struct 诊断材料 {
    std::string 名称;  // the file's path, shown beside the evidence
    std::string 文本;
};

// A file larger than twice this keeps only its first and last this many bytes: the cause of
// a crash stands at a report's head or a log's tail.
inline constexpr std::size_t 材料保留字节 = 64 * 1024;

// The bounded text of the file; none (with 错误 set to a player's reason) when it cannot be read.
std::optional<诊断材料> 读取诊断材料(const std::string& 路径, std::string& 错误);

}  // namespace orv::diagnosis
