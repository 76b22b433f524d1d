/*
 * Gathers the raw header lines of a reply into one text block and reads it by scanning it again on
 * each call. 收行 fills the block, 回复字段表 splits a block into fields, and 回复字段值 picks from those.
 * Fields and values are views into the text passed in, so those read from a collector hold only
 * until its next 收行 or its end.
 */
#include "support/reply_headers.h"

#include <charconv>

#include "support/ascii.h"

namespace orv::support {
namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    // substr with a start of npos would throw, so text made of blanks alone ends here as an empty
    // view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool same_name(std::string_view a, std::string_view b, 字段名比较 比较) {
    if (比较 == 字段名比较::区分大小写) return a == b;
    return ascii_equal_ignoring_case(a, b);
}

}  // namespace

std::vector<回复字段> 回复字段表(std::string_view 协议头) {
    std::vector<回复字段> fields;
    size_t start = 0;
    while (start < 协议头.size()) {
        size_t end = 协议头.find('\n', start);
        if (end == std::string_view::npos) end = 协议头.size();
        std::string_view line = 协议头.substr(start, end - start);
        start = end + 1;
        size_t colon = line.find(':');
        // The prefix test comes first because a status line may itself hold a colon in its reason
        // text.
        if (line.starts_with("HTTP/") || colon == std::string_view::npos) continue;
        fields.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
    }
    return fields;
}

std::optional<std::string_view> 回复字段值(std::string_view 协议头, std::string_view 名称,
                                           字段名比较 比较) {
    std::optional<std::string_view> value;
    // The loop runs on after a match, so a later duplicate replaces an earlier one.
    for (const auto& field : 回复字段表(协议头))
        if (same_name(field.名称, 名称, 比较)) value = field.值;
    return value;
}

int 回复状态码(std::string_view 协议头) {
    if (!协议头.starts_with("HTTP/")) return 0;
    size_t blank = 协议头.find(' ');
    if (blank == std::string_view::npos) return 0;
    int status = 0;
    auto digits = 协议头.substr(blank + 1, 3);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), status);
    // Parsing must use up the whole slice: "20x" stops after two digits and gives 0.
    return ec == std::errc() && end == digits.data() + digits.size() ? status : 0;
}

std::optional<std::uint64_t> 内容范围总长(std::string_view 值) {
    size_t slash = 值.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::uint64_t n = 0;
    bool any = false;
    for (size_t i = slash + 1; i < 值.size() && 值[i] >= '0' && 值[i] <= '9'; ++i) {
        n = n * 10 + static_cast<std::uint64_t>(值[i] - '0');
        any = true;
    }
    return any ? std::optional(n) : std::nullopt;
}

void 回复协议头::收行(std::string_view 行) {
    if (行.starts_with("HTTP/")) {
        文本_.clear();
        溢出_ = false;
    }
    // After one overflow even short lines are dropped, so the block can't resume with a gap; the
    // next status line clears the flag.
    if (溢出_ || 文本_.size() + 行.size() > 上限_)
        溢出_ = true;
    else
        文本_.append(行);
}

std::string_view 回复协议头::文本() const {
    return 溢出_ ? std::string_view() : std::string_view(文本_);
}

}  // namespace orv::support
