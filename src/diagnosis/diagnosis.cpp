#include "diagnosis/diagnosis.h"

#include <algorithm>
#include <optional>

#include "diagnosis/rule_table.h"
#include "support/regex.h"

namespace orv::diagnosis {

namespace {

constexpr std::size_t 证据上限 = 300;
constexpr int 未知时行数 = 6;

std::string 去空白(std::string_view 行) {
    auto 起 = 行.find_first_not_of(" \t\r");
    if (起 == std::string_view::npos) return {};
    auto 止 = 行.find_last_not_of(" \t\r");
    return std::string(行.substr(起, 止 - 起 + 1));
}

// The line of 文本 on which 匹配 starts; of a very long line, the part from the match on.
std::string 所在行(const std::string& 文本, const std::string& 匹配) {
    auto at = 文本.find(匹配);
    if (at == std::string::npos) at = 0;
    auto 起 = 文本.rfind('\n', at);
    起 = 起 == std::string::npos ? 0 : 起 + 1;
    auto 止 = std::min(文本.find('\n', at), 文本.size());
    if (止 - 起 > 证据上限) 起 = at;
    std::string 行 = 去空白(std::string_view(文本).substr(起, std::min(止 - 起, 证据上限)));
    return 止 - 起 > 证据上限 ? 行 + "…" : 行;
}

std::string 代入(std::string_view 模板, const std::string& 名称) {
    std::string out(模板);
    auto at = out.find("{}");
    if (at != std::string::npos) out.replace(at, 2, 名称);
    return out;
}

std::optional<诊断结果> 试规则(const 规则& r, const 诊断材料& m) {
    正则表达式类 re;
    if (!re.创建(r.模式, m.文本) || re.取匹配数量() < 1) return std::nullopt;
    // The first match that names something (a mod, a file) is the better evidence; an
    // alternative without a name may match earlier in the same text.
    int 证据匹配 = 1;
    std::string 名称;
    for (int i = 1; i <= re.取匹配数量() && 名称.empty(); ++i)
        for (int g = 1; g <= re.取子匹配数量() && 名称.empty(); ++g)
            if (!(名称 = re.取子匹配文本(i, g)).empty()) 证据匹配 = i;
    std::string 原因 =
        名称.empty() || r.原因.empty() ? std::string(r.无名原因) : 代入(r.原因, 名称);
    return 诊断结果{std::string(r.编号), 原因, std::string(r.建议),
                    所在行(m.文本, re.取匹配文本(证据匹配)), m.名称};
}

// No rule is sure: the first lines of the first material say what happened.
诊断结果 未知(const std::vector<诊断材料>& 材料) {
    诊断结果 out{未知原因, "没有认出崩溃的原因", "请查看崩溃报告和游戏日志，或把它们交给模组作者。",
                 "", ""};
    if (材料.empty()) return out;
    out.来源 = 材料.front().名称;
    std::string_view 文本 = 材料.front().文本;
    int 行数 = 0;
    while (!文本.empty() && 行数 < 未知时行数) {
        auto 止 = 文本.find('\n');
        std::string 行 = 去空白(文本.substr(0, 止));
        文本 = 止 == std::string_view::npos ? std::string_view{} : 文本.substr(止 + 1);
        if (行.empty() || 行.starts_with("//")) continue;
        out.证据 += (行数++ ? "\n" : "") + 行;
    }
    return out;
}

}  // namespace

诊断结果 诊断(const std::vector<诊断材料>& 材料) {
    for (const auto& r : 规则表())
        for (const auto& m : 材料)
            if (auto hit = 试规则(r, m)) return *hit;
    return 未知(材料);
}

}  // namespace orv::diagnosis
