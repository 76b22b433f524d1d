#include "download/asset_download.h"
#include "download/box.h"

#include <optional>
#include <set>

#include "download/mirror_addresses.h"
#include "download/mirror_rules.h"
#include "download/part_file.h"
#include "platform/files.h"
#include "platform/memory_trim.h"
#include "platform/url_reader.h"
#include "support/ascii.h"
#include "support/json_document.h"
#include "support/path_rule.h"

namespace orv::download {

namespace {

struct 资源对象 {
    std::string 名称;
    std::string 哈希;
    std::optional<std::uint64_t> 大小;
};

bool 是哈希(const std::string& h) {
    if (h.size() != 40) return false;
    for (char c : h) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

// Every member of "objects", in document order and under its exact name. An object whose
// hash is not 40 hex digits cannot name a file safely and is left out.
std::vector<资源对象> 读对象(const JSON文档类& doc) {
    std::vector<资源对象> out;
    const auto* objects = doc.查找("objects");
    if (!objects || !objects->is_object()) return out;
    for (const auto& [name, value] : objects->items()) {
        if (!value.is_object()) continue;
        auto hash = value.find("hash");
        if (hash == value.end() || !hash->is_string() || !是哈希(hash->get<std::string>()))
            continue;
        资源对象 o{name, hash->get<std::string>(), std::nullopt};
        auto size = value.find("size");
        if (size != value.end() && size->is_number_unsigned()) o.大小 = size->get<std::uint64_t>();
        out.push_back(std::move(o));
    }
    return out;
}

// Fetches the index and keeps it on disk only when it is a JSON object with "objects": a
// failed fetch must not leave a file that later checks take for a present index.
std::optional<JSON文档类> 取索引(const std::string& 地址, const std::string& 文件) {
    std::string bytes = platform::url_read(地址);
    JSON文档类 doc;
    if (bytes.empty() || !doc.解析(bytes) || !doc.根().is_object() || !doc.属性是否存在("objects"))
        return std::nullopt;
    platform::write_file_atomic(文件, bytes);
    return doc;
}

// A legacy name is one file below the assets folder, beside its two stores and never in them
// (a name in "objects" or "indexes" would overwrite another object or an index; the case is
// ignored for folders on case-blind disks), and no link or file planted on the way may lead it
// out of the folder.
bool 传统名称可用(const std::string& assets, const std::string& 名称) {
    if (!安全相对路径(名称)) return false;
    std::string first = ascii_lower(名称.substr(0, 名称.find('/')));
    return first != "objects" && first != "indexes" &&
           platform::only_folders_on_the_way(assets, 名称);
}

// The legacy copy holds the listed content: it is left as it is, or it is copied from the object
// store when the stored file's SHA-1 is the listed one.
bool 传统副本就绪(const std::string& stored, const std::string& target, const std::string& hash) {
    if (platform::plain_file_exists(target) && 文件SHA1(target) == hash) return true;
    auto bytes = platform::read_file(stored);
    if (!bytes || 数据SHA1(*bytes) != hash) return false;
    platform::make_folders(platform::parent_folder(target));
    platform::FileReplacement copy(target);
    copy.write(*bytes);
    // Not flushed: a copy lost in a crash fails the hash test of the next run and is redone.
    return copy.commit(false);
}

void 提示(资源下载界面& 界面, const char* 文本) {
    界面.信息框(询问框("提示 :", 信息框图标::信息, 文本, {"确认"}));
}

// Queues every object missing on disk, each target once.
void 排出缺失对象(const std::vector<资源对象>& 对象, bool 旧格式, bool 传统,
                  const 资源下载环境& 环境, 下载请求& 请求) {
    const std::string assets = 环境.游戏目录 + "/assets/";
    std::set<std::string> queued;
    for (const auto& o : 对象) {
        std::string hh = o.哈希.substr(0, 2);
        std::string stored = assets + "objects/" + hh + "/" + o.哈希;
        std::string target = stored;
        if (传统 && !旧格式) {
            if (!传统名称可用(assets, o.名称)) continue;
            target = assets + o.名称;
            if (传统副本就绪(stored, target, ascii_lower(o.哈希))) continue;
            // Other content or a link stands there: the download window leaves a present
            // file alone, so it goes first (a link is removed, not what it points at).
            platform::remove_file(target);
        } else if (platform::file_exists(target)) {
            continue;
        }
        if (旧格式) target = assets + "objects/" + hh + "/";  // named by the address's last part
        if (!queued.insert(旧格式 ? stored : target).second) continue;  // same hash twice
        请求.下载地址表.push_back(地址_资源对象(o.哈希, 环境.端点));
        请求.下载路径表.push_back(target);
        请求.校验表.push_back({o.大小, o.哈希});
    }
}

}  // namespace

资源下载结果 资源下载(const std::vector<std::string>& 信息, int 模式, int 打开者,
                      const 资源下载环境& 环境, 下载请求& 请求, 资源下载界面& 界面) {
    请求.清空();
    const std::string indexes = 环境.游戏目录 + "/assets/indexes/";
    if (!platform::folder_exists(indexes)) {
        platform::make_folders(indexes);
        platform::make_folders(环境.游戏目录 + "/assets/objects/");
    }
    std::optional<JSON文档类> index;
    bool old = false;
    if (信息.size() == 2 && 安全名称(信息[0])) {
        old = 信息[0] == "old";
        if (old && 安全名称(信息[1])) {
            platform::make_folders(indexes);
            index = 取索引(地址_旧格式资源索引(信息[1], 环境.端点), indexes + 信息[1] + ".json");
        } else if (!old && 模式 == 0) {
            index = 取索引(规则_资源索引地址(信息[1], 环境.端点), indexes + 信息[0] + ".json");
        }
    }
    std::vector<资源对象> objects;
    if (index) objects = 读对象(*index);
    排出缺失对象(objects, old, 信息.size() == 2 && 信息[0] == "legacy", 环境, 请求);
    if (!请求.下载地址表.empty()) {
        请求.下载类型 = 3;
        platform::trim_working_set();
        return 界面.打开下载窗口(请求, 打开者) ? 资源下载结果::已下载 : 资源下载结果::已中断;
    }
    if (!objects.empty()) {
        提示(界面, "此版本资源文件完整,无需下载。");
        return 资源下载结果::无需下载;
    }
    提示(界面, "无法读取所需资源文件,下载失败。");
    return 资源下载结果::读取失败;
}

}  // namespace orv::download
