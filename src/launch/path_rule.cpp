#include "launch/path_rule.h"

namespace orv::launch {

bool 相对路径安全(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    // A backslash is a separator on the system the descriptors are written for; a segment
    // like "..\x" must not pass as one harmless name.
    if (relative.find('\\') != std::string_view::npos) return false;
    if (relative.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool 版本名安全(std::string_view name) {
    return 相对路径安全(name) && name.find('/') == std::string_view::npos;
}

}  // namespace orv::launch
