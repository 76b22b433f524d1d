// The known causes, most specific first: the first rule that matches decides.
#pragma once
#include <string_view>
#include <vector>

namespace orv::diagnosis {

struct 规则 {
    std::string_view 编号;
    std::string_view 模式;  // PCRE2, case-insensitive, multiline
    // "{}" stands for the first group the match captured (a mod, a file); 无名原因 is used
    // when the match captured none.
    std::string_view 原因;
    std::string_view 无名原因;
    std::string_view 建议;
};

const std::vector<规则>& 规则表();

}  // namespace orv::diagnosis
