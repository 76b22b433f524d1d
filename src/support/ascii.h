// ASCII case folding for protocol texts (header names, schemes, host names, hex digests, file
// names): only A-Z change, every other byte (UTF-8 and GBK included) stays as it is, whatever
// the process's locale.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>

namespace orv {

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

constexpr bool ascii_same_letter(char a, char b) {
    return ascii_lower(a) == ascii_lower(b);
}

constexpr bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), ascii_same_letter);
}

constexpr bool ascii_starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           ascii_equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

constexpr bool ascii_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The text without the ASCII white space at both ends.
constexpr std::string_view ascii_trim(std::string_view text) {
    while (!text.empty() && ascii_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && ascii_blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace orv
