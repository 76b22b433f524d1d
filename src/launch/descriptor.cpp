#include "launch/descriptor.h"

#include "download/part_file.h"
#include "launch/json_text.h"
#include "launch/library_rules.h"
#include "platform/files.h"
#include "support/json_document.h"
#include "support/path_rule.h"

namespace orv::launch {

namespace {

// "sha1" (40 hex digits) and "size" (a whole number) of a download object; a member of another
// shape is left out rather than making the file impossible to fetch.
download::文件校验 read_check(const json* item) {
    download::文件校验 check;
    if (!item || !item->is_object()) return check;
    auto sha1 = item->find("sha1");
    if (sha1 != item->end() && sha1->is_string() && download::是SHA1(sha1->get<std::string>()))
        check.哈希 = sha1->get<std::string>();
    auto size = item->find("size");
    if (size != item->end() && size->is_number_unsigned()) check.大小 = size->get<std::uint64_t>();
    return check;
}

库条目 read_library(const json& entry) {
    库条目 lib;
    lib.名称 = 成员文本(entry, "name");
    lib.是原生库 = !成员文本(entry, "natives").empty();
    lib.原生分类 = 成员文本(entry, "natives." + std::string(本系统名));
    lib.适用 = 规则适用(成员(entry, "rules"));
    const json* path = 成员(entry, "downloads.artifact.path");
    lib.有构件路径 = path != nullptr && !path->is_null();
    lib.构件路径 = 成员文本(path);
    lib.构件地址 = 成员文本(entry, "downloads.artifact.url");
    lib.仓库地址 = 成员文本(entry, "url");
    lib.构件校验 = read_check(成员(entry, "downloads.artifact"));
    const json* classifiers = lib.是原生库 ? 成员(entry, "downloads.classifiers") : nullptr;
    if (classifiers && classifiers->is_object()) {
        for (const auto& [name, item] : classifiers->items())
            lib.分类校验[name] = read_check(&item);
    }
    return lib;
}

// An element without "rules" is one argument; an object form without rules carries its
// argument(s) in "value".
void read_game_argument(const json& element, std::vector<std::string>& out) {
    if (!element.is_object()) {
        out.push_back(成员文本(&element));
        return;
    }
    if (!成员文本(element, "rules").empty()) return;
    const json* value = 成员(element, "value");
    if (value && value->is_array()) {
        for (const json& v : *value) out.push_back(成员文本(&v));
    } else if (value) {
        out.push_back(成员文本(value));
    }
}

}  // namespace

版本描述 解析版本描述(const std::string& name, std::string_view text) {
    版本描述 d;
    d.名称 = name;
    // The document class's parser: bytes of another code page do not spoil the whole
    // descriptor, and nesting too deep to read back safely is refused.
    JSON文档类 doc;
    if (!doc.解析(text) || !doc.根().is_object()) return d;
    const json& root = doc.根();
    d.已读取 = true;
    d.id = 成员文本(root, "id");
    d.继承 = 成员文本(root, "inheritsFrom");
    d.主类 = 成员文本(root, "mainClass");
    d.jar = 成员文本(root, "jar");
    d.资源 = 成员文本(root, "assets");
    d.资源索引ID = 成员文本(root, "assetIndex.id");
    d.资源索引地址 = 成员文本(root, "assetIndex.url");
    d.旧参数 = 成员文本(root, "minecraftArguments");
    if (const json* game = 成员(root, "arguments.game"); game && game->is_array()) {
        for (const json& element : *game) read_game_argument(element, d.新参数);
    }
    if (const json* libs = 成员(root, "libraries"); libs && libs->is_array()) {
        d.库.reserve(libs->size());
        for (const json& entry : *libs) d.库.push_back(read_library(entry));
    }
    d.客户端校验 = read_check(成员(root, "downloads.client"));
    return d;
}

版本描述 读版本描述(const std::string& 游戏目录, const std::string& name) {
    if (!安全名称(name)) return 解析版本描述(name, {});
    std::string path = 游戏目录 + "/versions/" + name + "/" + name + ".json";
    auto text = platform::read_file(path);
    return 解析版本描述(name, text ? *text : std::string_view{});
}

}  // namespace orv::launch
