// The small readers the processor installs use: one archive entry, a maven name as a path, a
// manifest's main class.
#include <unzip.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "installer/forge_modern.h"
#include "support/path_rule.h"

namespace orv::installer {

// The entry goes into a local buffer and reaches the result only when it was read through to its
// end, so a caller never sees a partial text. An empty entry gives an empty string, not nullopt.
std::optional<std::string> 读取压缩条目(const std::string& 压缩包, std::string_view 条目名) {
    unzFile zf = unzOpen64(压缩包.c_str());
    if (zf == nullptr) return std::nullopt;
    std::optional<std::string> out;
    const std::string name(条目名);
    // The 1 makes the name match case-sensitive.
    if (unzLocateFile(zf, name.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zf) == UNZ_OK) {
        std::string data;
        std::array<char, 65536> buffer{};
        int n = 0;
        while ((n = unzReadCurrentFile(zf, buffer.data(), buffer.size())) > 0)
            data.append(buffer.data(), static_cast<size_t>(n));
        // n is 0 at the end of the entry and negative on a read error. The close reports a CRC
        // mismatch once all bytes were read, so both tests are needed.
        if (unzCloseCurrentFile(zf) == UNZ_OK && n == 0) out = std::move(data);
    }
    unzClose(zf);
    return out;
}

// "a.b:lib:1.0:client@zip" splits into four parts and extension "zip", giving
// "a/b/lib/1.0/lib-1.0-client.zip". Without "@" the extension is "jar".
std::optional<std::string> maven路径(std::string_view 坐标) {
    std::string ext = "jar";
    if (size_t at = 坐标.find('@'); at != std::string_view::npos) {
        ext = std::string(坐标.substr(at + 1));
        坐标 = 坐标.substr(0, at);
    }
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t colon = 坐标.find(':', start);
        // For the last part colon is npos, and substr cuts the huge length down to the rest of the
        // text.
        parts.emplace_back(坐标.substr(start, colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
    for (const std::string& p : parts)
        if (!安全相对路径(p)) return std::nullopt;
    std::string group = parts[0];
    // Dots become folders in the group only; a version such as "1.0" keeps its dots.
    std::replace(group.begin(), group.end(), '.', '/');
    std::string file = parts[1] + "-" + parts[2] + (parts.size() == 4 ? "-" + parts[3] : "");
    std::string path = group + "/" + parts[1] + "/" + parts[2] + "/" + file + "." + ext;
    // The parts are tested again as single names, and the extension here for the first time, since
    // it was split off before the loop above.
    if (!安全名称(parts[1]) || !安全名称(parts[2]) || !安全名称(file + "." + ext) ||
        !安全相对路径(path))
        return std::nullopt;
    return path;
}

// The first matching line wins: "Main-Class: a.B\r\n" gives "a.B".
std::string 清单主类(std::string_view 清单) {
    constexpr std::string_view key = "Main-Class:";
    for (size_t start = 0; start < 清单.size();) {
        size_t end = 清单.find('\n', start);
        std::string_view line = 清单.substr(start, end - start);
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

bool 是处理器安装器(const std::string& 安装器) {
    auto text = 读取压缩条目(安装器, "install_profile.json");
    if (!text) return false;
    // With exceptions off, broken JSON gives a discarded value, which is no object, so the answer
    // is false.
    auto profile = nlohmann::json::parse(*text, nullptr, false);
    return profile.is_object() && profile.contains("processors") &&
           profile["processors"].is_array();
}

}  // namespace orv::installer
