#include "support/path_rule.h"

#include "support/visible_text.h"

namespace orv {

bool 安全相对路径(std::string_view relative) {
    // Control characters (NUL among them) make no name a player could read or type.
    if (relative.empty() || relative.find('\\') != std::string_view::npos || 含控制字符(relative))
        return false;
    for (size_t start = 0;;) {
        size_t end = relative.find('/', start);
        std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool 安全名称(std::string_view name) {
    return 安全相对路径(name) && name.find('/') == std::string_view::npos;
}

bool 在目录之下(std::string_view path, std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // The '/' test keeps "/a/bc" from counting as below "/a/b".
    if (path.size() <= folder.size() + 1 || !path.starts_with(folder) || path[folder.size()] != '/')
        return false;
    std::string_view rest = path.substr(folder.size() + 1);
    // Only one slash is dropped, so "x//" still fails.
    if (rest.ends_with('/')) rest.remove_suffix(1);
    return 安全相对路径(rest);
}

}  // namespace orv
