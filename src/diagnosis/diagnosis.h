// The table of known crash causes run over a game's crash report, log and JVM error file.
#pragma once
#include <string>
#include <vector>

#include "diagnosis/material.h"

namespace orv::diagnosis {

struct 诊断结果 {
    std::string 原因编号;  // "oom-heap" ...; "unknown" when no rule is sure
    std::string 原因;      // in Chinese, naming the mod or file when the evidence does
    std::string 建议;      // what the player can do
    std::string 证据;      // the line that matched; for "unknown" the report's first lines
    std::string 来源;      // the file the evidence came from
};

inline constexpr const char* 未知原因 = "unknown";

// The first rule of the table (the specific ones first) that matches any of the materials.
诊断结果 诊断(const std::vector<诊断材料>& 材料);

}  // namespace orv::diagnosis
