/*
 * Prepares the header text of an outgoing request and picks the redirect target and cookies out of
 * a reply. The agent is read from the caller's extra lines, the missing defaults are appended to
 * the same text, and the result is cut into single lines for sending. Replies are scanned
 * separately, with no state kept between calls.
 */
#include "auth/http_headers.h"
#include "support/ascii.h"

#include <algorithm>
#include <cctype>

#include "support/reply_headers.h"

namespace orv::auth {
namespace {

std::string_view trim_spaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool contains_ignoring_case(std::string_view text, std::string_view what) {
    auto it = std::search(text.begin(), text.end(), what.begin(), what.end(), ascii_same_letter);
    return it != text.end();
}

// The text from "from" up to the end of its line.
std::string_view up_to_line_end(std::string_view text, size_t from) {
    std::string_view rest = text.substr(from);
    return rest.substr(0, rest.find_first_of("\r\n"));
}

void append_line(std::string& headers, std::string_view line) {
    headers += "\r\n";
    headers += line;
}

}  // namespace

std::string 协议头_取用户代理(std::string_view 附加协议头) {
    // This test ignores letter case while the search below does not, so a lone "user-agent: X"
    // passes here, is not found there and is picked up by the first-colon fallback.
    if (!contains_ignoring_case(附加协议头, "User-Agent:")) return std::string(默认用户代理);
    constexpr std::string_view key = "User-Agent:";
    size_t at = 附加协议头.find(key);
    std::string_view agent;
    if (at != std::string_view::npos)
        agent = trim_spaces(up_to_line_end(附加协议头, at + key.size()));
    // A line in other letter case: the value after the first colon, kept to its line so the
    // agent can never carry a line break.
    if (agent.empty()) {
        size_t colon = 附加协议头.find(':');
        if (colon != std::string_view::npos)
            agent = trim_spaces(up_to_line_end(附加协议头, colon + 1));
    }
    return std::string(agent);
}

void 协议头_补全(std::string& 附加协议头, std::string_view 网址, std::string_view Cookies) {
    if (附加协议头.find("Referer:") == std::string::npos) {
        std::string line = "Referer: " + std::string(网址);
        // No line break goes in front of the first line. After this block the text is never empty,
        // so the later defaults can be appended without this check.
        if (附加协议头.empty())
            附加协议头 = line;
        else
            append_line(附加协议头, line);
    }
    if (附加协议头.find("Accept:") == std::string::npos) append_line(附加协议头, "Accept: */*");
    if (附加协议头.find("Accept-Language:") == std::string::npos)
        append_line(附加协议头, "Accept-Language: zh-cn");
    if (附加协议头.find("Content-Type:") == std::string::npos)
        append_line(附加协议头, "Content-Type: application/x-www-form-urlencoded");
    if (!Cookies.empty()) append_line(附加协议头, "Cookie: " + std::string(Cookies));
}

std::vector<std::string> 协议头_分行(std::string_view 附加协议头) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < 附加协议头.size()) {
        size_t end = 附加协议头.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = 附加协议头.size();
        std::string_view line = 附加协议头.substr(start, end - start);
        if (!trim_spaces(line).empty()) lines.emplace_back(line);
        // Steps over one character, so CR LF leaves an empty piece between its two halves, which
        // the blank test drops.
        start = end + 1;
    }
    return lines;
}

回复协议头信息 协议头_扫描回复(std::string_view 原始协议头) {
    using support::字段名比较;
    回复协议头信息 信息;
    if (auto location = support::回复字段值(原始协议头, "Location", 字段名比较::区分大小写))
        信息.重定向地址 = std::string(*location);
    // Each cookie adds its pair and "; ", so "a=1; Path=/" and "b=2" build "a=1; b=2; " and the
    // last two characters are cut off at the end.
    for (const auto& field : support::回复字段表(原始协议头)) {
        if (field.名称 != "Set-Cookie") continue;
        // The pair ends at the first ";" or, for a cookie without attributes, at the value's end.
        信息.返回Cookies += trim_spaces(field.值.substr(0, field.值.find(';')));
        信息.返回Cookies += "; ";
    }
    if (信息.返回Cookies.size() >= 2) 信息.返回Cookies.resize(信息.返回Cookies.size() - 2);
    return 信息;
}

}  // namespace orv::auth
