#include "launch/descriptor.h"

#include <charconv>
#include "download/part_file.h"

#include "launch/json_text.h"
#include "launch/rules.h"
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

库条目 read_library(const json& entry, const 规则环境& env) {
    库条目 lib;
    lib.名称 = 成员文本(entry, "name");
    lib.是原生库 = !成员文本(entry, "natives").empty();
    lib.原生分类 = 成员文本(entry, "natives." + std::string(本系统名));
    // An old Forge installer's profile marks what only its server needs ("clientreq": false).
    const json* client = 成员(entry, "clientreq");
    bool server_only = client && client->is_boolean() && !client->get<bool>();
    lib.适用 = !server_only && 规则适用(成员(entry, "rules"), env);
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

// The text of each value: a string, or an array of them, as "value" holds it.
void append_values(const json* value, std::vector<std::string>& out) {
    if (value && value->is_array()) {
        for (const json& v : *value) out.push_back(成员文本(&v));
    } else if (value) {
        out.push_back(成员文本(value));
    }
}

// A plain element is one argument; an object carries its argument(s) in "value" and counts
// only when `applies` accepts its "rules".
template <class Applies>
void read_argument(const json& element, Applies applies, std::vector<std::string>& out) {
    if (!element.is_object()) {
        out.push_back(成员文本(&element));
        return;
    }
    if (applies(成员(element, "rules"))) append_values(成员(element, "value"), out);
}

int read_major_version(const json& root) {
    std::string text = 成员文本(root, "javaVersion.majorVersion");
    int major = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), major);
    bool whole = ec == std::errc() && end == text.data() + text.size();
    return whole && major > 0 && major < 1000 ? major : 0;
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
        // Game arguments with rules (demo user, window size) are never passed.
        auto no_rules = [](const json* rules) { return 成员文本(rules).empty(); };
        for (const json& element : *game) read_argument(element, no_rules, d.新参数);
    }
    规则环境 env = 本机规则环境();
    if (const json* jvm = 成员(root, "arguments.jvm"); jvm && jvm->is_array()) {
        auto applies = [&env](const json* rules) { return 规则适用(rules, env); };
        for (const json& element : *jvm) read_argument(element, applies, d.JVM参数);
    }
    d.Java主版本 = read_major_version(root);
    // Only a name that can be a folder of its own is kept: it becomes a path below runtime/.
    if (std::string c = 成员文本(root, "javaVersion.component"); 安全名称(c)) d.Java组件 = c;
    if (const json* libs = 成员(root, "libraries"); libs && libs->is_array()) {
        d.库.reserve(libs->size());
        for (const json& entry : *libs) d.库.push_back(read_library(entry, env));
    }
    d.客户端校验 = read_check(成员(root, "downloads.client"));
    d.客户端地址 = 成员文本(root, "downloads.client.url");
    return d;
}

版本描述 读版本描述(const std::string& 游戏目录, const std::string& name) {
    if (!安全名称(name)) return 解析版本描述(name, {});
    std::string path = 游戏目录 + "/versions/" + name + "/" + name + ".json";
    auto text = platform::read_file(path);
    return 解析版本描述(name, text ? *text : std::string_view{});
}

}  // namespace orv::launch
