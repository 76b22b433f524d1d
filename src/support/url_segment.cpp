/*
 * Builds a percent-encoded copy byte by byte, so a multi-byte UTF-8 character becomes one escape
 * per byte: "é" gives "%C3%A9".
 */
#include "support/url_segment.h"

#include <cstdio>

namespace orv {

std::string 网址_转义路径段(std::string_view text) {
    const bool dots_only = text == "." || text == "..";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '~' || (c == '.' && !dots_only);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace orv
