#include "download/asset_download.h"
#include "download/box.h"

#include <optional>
#include <unordered_set>

#include "download/asset_index.h"
#include "download/mirror_addresses.h"
#include "download/mirror_rules.h"
#include "download/part_file.h"
#include "platform/files.h"
#include "platform/memory_trim.h"
#include "platform/url_reader.h"
#include "startup/crash_stack.h"
#include "support/ascii.h"
#include "support/path_rule.h"

namespace orv::download {

namespace {

// Fetches the index and keeps it on disk only when it reads as an index: a failed fetch must
// not leave a file that later checks take for a present index.
std::optional<std::vector<资源对象>> 取索引(const std::string& 地址, const std::string& 文件) {
    std::string bytes = platform::url_read(地址);
    auto objects = 读资源索引(bytes);
    if (objects) platform::write_file_atomic(文件, bytes);
    return objects;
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

// Existence checks, counted. A hashed object's folder is checked once its first object is
// found missing: when the folder is absent too, the other objects of that folder are missing
// without a check each (a fresh game folder costs one check per folder, not per object).
class 存在检查 {
  public:
    bool 存在(const std::string& 路径, const std::string& 文件夹 = {}) {
        if (!文件夹.empty() && 缺少的文件夹_.count(文件夹)) return false;
        ++次数;
        if (platform::file_exists(路径)) return true;
        if (!文件夹.empty() && 看过的文件夹_.insert(文件夹).second) {
            ++次数;
            if (!platform::folder_exists(文件夹)) 缺少的文件夹_.insert(文件夹);
        }
        return false;
    }
    size_t 次数 = 0;

  private:
    std::unordered_set<std::string> 看过的文件夹_, 缺少的文件夹_;
};

// Queues every object missing on disk, each target once. 仅检查: existence only, nothing on
// disk touched (the pre-launch check); otherwise a legacy copy is verified by hash and made
// from the object store where it can be.
void 排出缺失对象(const std::vector<资源对象>& 对象, bool 旧格式, bool 传统,
                  const 资源下载环境& 环境, 下载请求& 请求, 存在检查& 检查, bool 仅检查 = false) {
    const std::string assets = 环境.游戏目录 + "/assets/";
    const bool by_name = 传统 && !旧格式;
    // What names the target: the hash, or for objects stored by name the name.
    std::unordered_set<std::string_view> queued;
    queued.reserve(对象.size());
    // Room for every object up front: a large index (over half a million objects) would
    // otherwise copy these lists many times over.
    请求.下载地址表.reserve(对象.size());
    请求.下载路径表.reserve(对象.size());
    请求.校验表.reserve(对象.size());
    std::string folder;
    for (const auto& o : 对象) {
        folder.assign(assets).append("objects/").append(o.哈希, 0, 2).append("/");
        std::string stored = folder + o.哈希;
        std::string target = stored;
        if (by_name) {
            if (!传统名称可用(assets, o.名称)) continue;
            target = assets + o.名称;
            if (仅检查) {
                if (检查.存在(target)) continue;
            } else if (传统副本就绪(stored, target, ascii_lower(o.哈希))) {
                continue;
            } else {
                // Other content or a link stands there: the download window leaves a present
                // file alone, so it goes first (a link is removed, not what it points at).
                platform::remove_file(target);
            }
        } else if (检查.存在(target, folder)) {
            continue;
        }
        if (旧格式) target = folder;  // named by the address's last part
        if (!queued.insert(by_name ? o.名称 : o.哈希).second) continue;  // same hash twice
        请求.下载地址表.push_back(地址_资源对象(o.哈希, 环境.端点));
        请求.下载路径表.push_back(std::move(target));
        请求.校验表.push_back({o.大小, o.哈希});
    }
}

}  // namespace

资源对象检查 检查资源对象(const std::vector<std::string>& 信息, const 资源下载环境& 环境) {
    ORV_例程("资源下载", "检查资源对象");
    资源对象检查 r;
    if (信息.size() != 2 || 信息[0] == "old" || !安全名称(信息[0])) return r;
    auto text = platform::read_file(环境.游戏目录 + "/assets/indexes/" + 信息[0] + ".json");
    if (!text) return r;
    auto objects = 读资源索引(*text);
    if (!objects) {  // damaged: the download fetches it again
        r.缺少 = true;
        return r;
    }
    下载请求 missing;
    存在检查 check;
    排出缺失对象(*objects, false, 信息[0] == "legacy", 环境, missing, check, true);
    r.缺少 = !missing.下载地址表.empty();
    r.检查数 = check.次数;
    return r;
}

资源下载结果 资源下载(const std::vector<std::string>& 信息, int 模式, const 资源下载环境& 环境,
                      下载请求& 请求, 资源下载界面& 界面, std::stop_token 停止) {
    ORV_例程("资源下载", "资源下载");
    请求.清空();
    const std::string indexes = 环境.游戏目录 + "/assets/indexes/";
    if (!platform::folder_exists(indexes)) {
        platform::make_folders(indexes);
        platform::make_folders(环境.游戏目录 + "/assets/objects/");
    }
    std::optional<std::vector<资源对象>> index;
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
    bool listed = false;
    {
        std::vector<资源对象> objects;
        if (index) objects = std::move(*index);
        index.reset();
        listed = !objects.empty();
        存在检查 check;
        排出缺失对象(objects, old, 信息.size() == 2 && 信息[0] == "legacy", 环境, 请求, check);
    }  // the parsed index goes before the run: a large one is as big as the request's lists
    if (!请求.下载地址表.empty()) {
        请求.下载类型 = 下载种类::资源;
        platform::trim_working_set();
        return 界面.打开下载窗口(请求, std::move(停止)) ? 资源下载结果::已下载
                                                        : 资源下载结果::已中断;
    }
    if (listed) {
        提示(界面, "此版本资源文件完整,无需下载。");
        return 资源下载结果::无需下载;
    }
    提示(界面, "无法读取所需资源文件,下载失败。");
    return 资源下载结果::读取失败;
}

}  // namespace orv::download
