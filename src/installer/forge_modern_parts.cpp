// The small readers the processor installs use: the install profile, a maven name as a path, a
// manifest's main class.
#include <algorithm>

#include "installer/forge_modern.h"
#include "launch/zip_entry.h"
#include "support/json_parse.h"
#include "support/path_rule.h"

namespace orv::installer {

// Splits off the extension, cuts the rest at colons, checks each part, then joins them:
// "g.h:a:1.0:c@zip" gives "g/h/a/1.0/a-1.0-c.zip", and without "@" the extension is "jar".
std::optional<std::string> maven路径(std::string_view 坐标) {
    std::string ext = "jar";
    if (size_t at = 坐标.find('@'); at != std::string_view::npos) {
        ext = std::string(坐标.substr(at + 1));
        坐标 = 坐标.substr(0, at);
    }
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t colon = 坐标.find(':', start);
        // For the last part colon is npos, and substr clamps the huge length to the end of the
        // text.
        parts.emplace_back(坐标.substr(start, colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
    for (const std::string& p : parts)
        if (!安全相对路径(p)) return std::nullopt;
    std::string group = parts[0];
    // Only the group's dots become folders; the version keeps its own.
    std::replace(group.begin(), group.end(), '.', '/');
    std::string file = parts[1] + "-" + parts[2] + (parts.size() == 4 ? "-" + parts[3] : "");
    std::string path = group + "/" + parts[1] + "/" + parts[2] + "/" + file + "." + ext;
    // Checked again after joining, because replacing dots changed the group and the extension had
    // no check until here.
    if (!安全名称(parts[1]) || !安全名称(parts[2]) || !安全名称(file + "." + ext) ||
        !安全相对路径(path))
        return std::nullopt;
    return path;
}

std::string 清单主类(std::string_view 清单) {
    constexpr std::string_view key = "Main-Class:";
    for (size_t start = 0; start < 清单.size();) {
        size_t end = 清单.find('\n', start);
        // A last line without a newline is still read, since substr clamps the length.
        std::string_view line = 清单.substr(start, end - start);
        // Manifests may end lines with CRLF; a kept '\r' would become part of the class name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with(key)) {
            line.remove_prefix(key.size());
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            return std::string(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

bool 安装配置::有处理器() const {
    if (状态 != 读取::可读) return false;
    auto it = 文档.find("processors");
    // An empty array counts as well; a missing key or another type does not.
    return it != 文档.end() && it->is_array();
}

安装配置 读取安装配置(const std::string& 安装器) {
    安装配置 c;
    launch::条目内容 text = launch::读取压缩条目(安装器, "install_profile.json");
    // An archive that cannot be opened is reported like one without the entry: 无, with no error
    // text.
    if (text.错误 == launch::条目错误::没有条目 || text.错误 == launch::条目错误::无法打开)
        return c;
    // Set before the checks so that each early return below carries it.
    c.状态 = 安装配置::读取::不可读;
    if (!text.成功()) {
        c.错误 = "安装器中的安装配置无法读取: " + launch::条目错误说明(text.错误);
        return c;
    }
    auto doc = support::parse_json_text(text.数据);
    if (!doc || !doc->is_object()) {
        c.错误 = "安装器中的安装配置不是可读的 JSON 对象（或层次过深）";
        return c;
    }
    c.状态 = 安装配置::读取::可读;
    c.文档 = std::move(*doc);
    return c;
}

}  // namespace orv::installer
