/*
 * Turns a diagnosis into indented text for people or a single line of JSON for scripts.
 */
#include "cli/diagnosis_output.h"

#include <nlohmann/json.hpp>

namespace orv::cli {

std::string 诊断文本(const diagnosis::诊断结果& r) {
    std::string out = "原因: " + r.原因 + "\n建议: " + r.建议 + "\n";
    if (r.证据.empty()) return out;
    std::string 缩进证据 = r.证据;
    // Each line break becomes five characters, a break and four blanks; at + 5 steps past them, or
    // the same break would be found forever.
    for (auto at = 缩进证据.find('\n'); at != std::string::npos; at = 缩进证据.find('\n', at + 5))
        缩进证据.replace(at, 1, "\n    ");
    return out + "依据（" + r.来源 + "）:\n    " + 缩进证据 + "\n";
}

std::string 诊断_json(const diagnosis::诊断结果& r) {
    nlohmann::json doc{{"cause", r.原因编号},
                       {"text", r.原因},
                       {"advice", r.建议},
                       {"evidence", r.证据},
                       {"file", r.来源}};
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orv::cli
