// The list operations of 服务器类 on servers.dat.
#include <algorithm>

#include "platform/files.h"
#include "server/server_class.h"
#include "support/path_rule.h"

namespace orv::server {
namespace {

constexpr std::string_view 文件名 = "servers.dat";

// Compares names byte for byte and returns the first match, so later entries with the same name
// are not reached. The iterator belongs to the list passed in and is valid only until that list is
// changed.
std::vector<服务器项>::iterator 查找(std::vector<服务器项>& 列表, std::string_view 名称) {
    return std::find_if(列表.begin(), 列表.end(),
                        [&](const 服务器项& e) { return e.服务器名 == 名称; });
}

// The first entry of that name; without one the error text says so.
std::vector<服务器项>::iterator 必须找到(std::vector<服务器项>& 列表, std::string_view 名称,
                                         std::string& 错误) {
    auto it = 查找(列表, 名称);
    if (it == 列表.end()) 错误 = "没有找到对应服务器";
    return it;
}

}  // namespace

服务器类::服务器类(std::string 游戏目录, 服务器设置 设置)
    : 游戏目录_(std::move(游戏目录)), 设置_(std::move(设置)) {}

// Without a version name the file sits directly in the game folder, otherwise in versions/<name>/
// below it. The name becomes a path component, so it must pass 安全名称 before it is joined.
std::optional<std::string> 服务器类::文件路径(std::string_view 版本名, std::string& 错误) const {
    if (版本名.empty()) return platform::join_path(游戏目录_, 文件名);
    if (!安全名称(版本名)) {
        错误 = "版本名无效";
        return std::nullopt;
    }
    return platform::join_path(
        platform::join_path(platform::join_path(游戏目录_, "versions"), 版本名), 文件名);
}

// Returns 0 for an empty list as well as for a failure, so callers must look at the error text to
// tell them apart. The output list is replaced only after the whole file has parsed; on failure it
// keeps its old content.
int 服务器类::读取列表(std::vector<服务器项>& 列表, std::string& 错误,
                       std::string_view 版本名) const {
    错误.clear();
    const auto path = 文件路径(版本名, 错误);
    if (!path) return 0;
    if (!platform::file_exists(*path)) {
        错误 = "servers.dat不存在";
        return 0;
    }
    const auto bytes = platform::read_file(*path);
    auto entries = bytes ? 解析服务器列表(*bytes) : std::nullopt;
    if (!entries) {
        错误 = "servers.dat校验数据段失败";
        return 0;
    }
    列表 = std::move(*entries);
    return static_cast<int>(列表.size());
}

void 服务器类::添加服务器(std::string_view 名称, std::string_view 地址, int 模式, std::string& 错误,
                          std::string_view 版本名) const {
    // Checked before the file is touched, so this path replaces the error text without reading the
    // list.
    if (名称.empty() || 地址.empty()) {
        错误 = "写入服务器名或IP不可为空";
        return;
    }
    std::vector<服务器项> 列表;
    读取列表(列表, 错误, 版本名);
    // A missing servers.dat also sets the error text, so adding a server does not create the file.
    if (!错误.empty()) return;
    if (查找(列表, 名称) != 列表.end()) {
        错误 = "服务器已存在";
        return;
    }
    列表.push_back({std::string(名称), std::string(地址), 模式, {}});
    写入列表(列表, 错误, 版本名);
}

void 服务器类::写入列表(const std::vector<服务器项>& 列表, std::string& 错误,
                        std::string_view 版本名) const {
    // An error left over from a failed read must not lead to overwriting the file with an
    // incomplete list.
    if (!错误.empty()) return;
    const auto path = 文件路径(版本名, 错误);
    if (!path) return;
    const auto bytes = 生成服务器列表(列表);
    if (!bytes) {
        错误 = "服务器名或IP过长";
    } else if (!platform::write_file_atomic(*path, *bytes)) {
        错误 = "servers.dat写入失败";
    }
}

bool 服务器类::是否存在(std::string_view 名称, std::string& 错误, std::string_view 版本名) const {
    std::vector<服务器项> 列表;
    读取列表(列表, 错误, 版本名);
    return 错误.empty() && 查找(列表, 名称) != 列表.end();
}

void 服务器类::删除服务器(std::string_view 名称, std::string& 错误, std::string_view 版本名) const {
    std::vector<服务器项> 列表;
    读取列表(列表, 错误, 版本名);
    if (!错误.empty()) return;
    // Erases only the first match; a second entry with the same name stays in the file.
    if (auto it = 查找(列表, 名称); it != 列表.end()) 列表.erase(it);
    写入列表(列表, 错误, 版本名);
}

bool 服务器类::取服务器(std::string_view 名称, 服务器项& 项, std::string& 错误,
                        std::string_view 版本名) const {
    std::vector<服务器项> 列表;
    读取列表(列表, 错误, 版本名);
    if (!错误.empty()) return false;
    auto it = 必须找到(列表, 名称, 错误);
    if (it == 列表.end()) return false;
    // Assigned only after a match, so the caller's record is unchanged on failure.
    项 = *it;
    return true;
}

bool 服务器类::修改服务器(std::string_view 名称, std::string_view 地址, int 模式, std::string& 错误,
                          std::string_view 版本名) const {
    std::vector<服务器项> 列表;
    读取列表(列表, 错误, 版本名);
    if (!错误.empty()) return false;
    auto it = 必须找到(列表, 名称, 错误);
    if (it == 列表.end()) return false;
    // Changes the entry in place, so its name, its position in the list and its 其他标签 survive the
    // rewrite.
    it->服务器IP = 地址;
    it->资源包模式 = 模式;
    写入列表(列表, 错误, 版本名);
    // 写入列表 returns nothing; an error text that is still empty is the sign of success.
    return 错误.empty();
}

}  // namespace orv::server
