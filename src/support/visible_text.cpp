#include "support/visible_text.h"

#include <cstdio>

namespace orv {

namespace {

// The length of the control character at text[i] (1 for C0 and DEL, 2 for a C1 in UTF-8), or 0.
size_t control_at(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return 1;
    if (c == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

std::string escape(std::string_view control) {
    char out[8];
    if (control.size() == 2) {
        std::snprintf(out, sizeof out, "\\u%04x", static_cast<unsigned char>(control[1]));
        return out;
    }
    switch (control[0]) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\0':
            return "\\0";
        default:
            std::snprintf(out, sizeof out, "\\x%02x", static_cast<unsigned char>(control[0]));
            return out;
    }
}

}  // namespace

bool 含控制字符(std::string_view 文本) {
    for (size_t i = 0; i < 文本.size(); ++i)
        if (control_at(文本, i) != 0) return true;
    return false;
}

std::string 可见文本(std::string_view 文本, std::string_view 保留) {
    std::string out;
    out.reserve(文本.size());
    for (size_t i = 0; i < 文本.size(); ++i) {
        const size_t n = control_at(文本, i);
        if (n == 0 || (n == 1 && 保留.find(文本[i]) != std::string_view::npos)) {
            out += 文本[i];
            continue;
        }
        out += escape(文本.substr(i, n));
        i += n - 1;
    }
    return out;
}

}  // namespace orv
