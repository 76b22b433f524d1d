#include "accounts/external_link.h"

#include "accounts/external_url.h"
#include "support/ascii.h"

namespace orv::accounts {
namespace {

constexpr size_t kMaxLength = 2048;

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = ascii_lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> percent_decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hex_value(text[i + 1]);
        int low = hex_value(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Blanks and control characters have no place in an address; a browser would have escaped
// them, so their presence means the text was made to mislead.
bool plain_text(std::string_view text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

std::optional<std::string> 外置_解析拖放链接(std::string_view 文本) {
    while (!文本.empty() && (文本.back() == '\n' || 文本.back() == '\r')) 文本.remove_suffix(1);
    if (文本.size() <= 外置链接前缀.size() || 文本.size() > kMaxLength) return std::nullopt;
    if (ascii_lower(文本.substr(0, 外置链接前缀.size())) != 外置链接前缀) return std::nullopt;
    auto address = percent_decoded(文本.substr(外置链接前缀.size()));
    if (!address || !plain_text(*address) || !外置_可用地址(*address)) return std::nullopt;
    // "scheme://host": the forms without the slashes are read differently by different parsers.
    if (address->find("://") != address->find_first_of(':')) return std::nullopt;
    return address;
}

}  // namespace orv::accounts
