/*
 * Walks from a version to its parents, keeping one descriptor at a time, so index fields in a
 * child are dropped once its parent is read.
 */
#include "download/asset_index_lookup.h"

#include <set>

#include "download/safe_path.h"
#include "platform/files.h"
#include "support/json_document.h"

namespace orv::download {

namespace {

JSON文档类 读描述(const std::string& 游戏目录, const std::string& 版本) {
    JSON文档类 doc;
    // The name serves as both folder and file name, so it must be a single path part.
    if (!安全相对路径(版本) || 版本.find('/') != std::string::npos) return doc;
    auto text = platform::read_file(游戏目录 + "/versions/" + 版本 + "/" + 版本 + ".json");
    if (!text || !doc.解析(*text)) doc.初始化文档();
    return doc;
}

}  // namespace

std::vector<std::string> 资源索引信息(const std::string& 游戏目录, const std::string& 版本) {
    std::set<std::string> seen{版本};
    JSON文档类 doc = 读描述(游戏目录, 版本);
    // If A inherits from B and B from A, inserting A again fails and B's descriptor is the one
    // used.
    for (std::string parent = doc.取属性("inheritsFrom");
         !parent.empty() && seen.insert(parent).second; parent = doc.取属性("inheritsFrom")) {
        doc = 读描述(游戏目录, parent);
    }
    std::string id = doc.取属性("assetIndex.id");
    if (!id.empty()) return {id, doc.取属性("assetIndex.url")};
    std::string assets = doc.取属性("assets");
    if (!assets.empty()) return {"old", assets};
    return {};
}

}  // namespace orv::download
