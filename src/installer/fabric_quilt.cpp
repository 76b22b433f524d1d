/*
 * Reads loader lists and profiles from the metadata services and installs one profile as a child
 * version. 安装加载器 sets the order: the profile is fetched and checked, the parent is downloaded if
 * its descriptor or jar is missing, the libraries follow, and the marker and descriptor end the
 * run. 解析加载器配置 and 库_取自 turn the JSON into checked names, paths and addresses before any of them
 * is written to. Failures go through 失败结果, which shows their text, while stops and aborted
 * downloads return without a message from here.
 */
#include "installer/fabric_quilt.h"

#include <algorithm>

#include "download/mirror_rules.h"
#include "download/part_file.h"
#include "installer/forge_modern.h"
#include "installer/install_steps.h"
#include "launch/version_list.h"
#include "platform/files.h"
#include "platform/url_reader.h"
#include "platform/write_failure.h"
#include "support/json_parse.h"
#include "support/path_rule.h"
#include "support/url_segment.h"
#include "support/visible_text.h"

namespace orv::installer {

namespace {

using Json = nlohmann::ordered_json;

// A missing member and one that is not a string both read as empty, so callers have one case to
// test.
std::string 字符串成员(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool 网络地址(std::string_view url) {
    // Any other scheme, "file:" included, makes 库_取自 refuse the library.
    return url.starts_with("https://") || url.starts_with("http://");
}

std::optional<加载器库> 库_取自(const Json& e, const support::Endpoints& 端点, std::string& 错误) {
    std::string name = e.is_object() ? 字符串成员(e, "name") : std::string();
    // Only "group:artifact:version": the launch reads no classifier or extension from a name,
    // so another form would land where the launch does not look.
    const bool plain =
        std::count(name.begin(), name.end(), ':') == 2 && name.find('@') == std::string::npos;
    // "a.b:c:1.0" has two colons and goes on to maven路径; "a.b:c:1.0:x" and "a.b:c:1.0@zip" leave
    // rel empty and are refused below.
    std::string rel = plain ? maven路径(name).value_or("") : std::string();
    if (rel.empty()) {
        错误 = "支持库名称不可用: " + 可见文本(name);
        return std::nullopt;
    }
    std::string base = 字符串成员(e, "url");
    if (!base.empty() && !网络地址(base)) {
        错误 = "支持库地址不可用: " + 可见文本(base);
        return std::nullopt;
    }
    // The relative path is appended directly, so without the slash it would run into the base's
    // last folder name.
    if (!base.empty() && !base.ends_with('/')) base += '/';
    std::string address = base.empty() ? download::地址_库名称(rel, 端点)
                                       : download::规则_库仓库基址(base, 端点) + rel;
    加载器库 lib{rel, download::规则_库地址(address, 端点), {}};
    lib.校验.哈希 = 字符串成员(e, "sha1");
    // A size that is negative or not a number is left unset, so it takes no part in the check.
    if (auto size = e.find("size"); size != e.end() && size->is_number_unsigned())
        lib.校验.大小 = size->get<std::uint64_t>();
    return lib;
}

// The libraries not yet present as the profile describes them: one download run into their
// places. False when the run was aborted; 失败 set when a file did not arrive whole.
bool 下载加载器库(安装界面& 界面, const 安装环境& 环境, const 加载器配置& 配置, bool& 失败,
                  const std::stop_token& 停止) {
    download::下载请求 请求;
    请求.下载类型 = download::下载种类::安装文件;
    请求.下载名称 = 配置.id;
    const std::string root = 环境.游戏目录 + "/libraries/";
    for (const 加载器库& lib : 配置.库) {
        if (download::已有文件相符(root + lib.相对路径, lib.校验)) continue;
        // The three tables grow together: one index stands for the same file in each.
        请求.下载地址表.push_back(lib.地址);
        请求.下载路径表.push_back(root + lib.相对路径);
        请求.校验表.push_back(lib.校验);
    }
    // 失败 is not touched on this return, so the caller has to start it as false.
    if (请求.下载地址表.empty()) return true;
    if (停止.stop_requested() || !界面.打开下载窗口(请求, 停止)) return false;
    失败 = !请求.失败表.empty();
    // Every library is checked again, those skipped above included; a run without reported
    // failures is not proof enough.
    for (const 加载器库& lib : 配置.库)
        if (!download::文件相符(root + lib.相对路径, lib.校验)) 失败 = true;
    return true;
}

安装结果 失败结果(安装界面& 界面, const std::string& 版本, const std::string& 文本) {
    提示(界面, 文本 + "\r\n\r\n", "提示 :", 信息框图标::警告);
    return {安装结局::失败, 版本, {}};
}

}  // namespace

加载器种类 加载器种类_取自(目录种类 种类) {
    // Every kind other than Quilt gives Fabric, so only the two loader kinds should be passed.
    return 种类 == 目录种类::Quilt ? 加载器种类::Quilt : 加载器种类::Fabric;
}

bool 可用版本文本(std::string_view 文本) {
    return 安全名称(文本);  // which refuses control characters as well
}

std::string 加载器列表地址(加载器种类 种类, std::string_view 游戏版本,
                           const support::Endpoints& 端点) {
    std::string base = 种类 == 加载器种类::Fabric ? support::fabric_meta_base(端点) + "/v2"
                                                  : 端点.quilt_meta + "/v3";
    return base + "/versions/loader/" + 网址_转义路径段(游戏版本);
}

std::string 加载器配置地址(加载器种类 种类, std::string_view 游戏版本, std::string_view 加载器,
                           const support::Endpoints& 端点) {
    return 加载器列表地址(种类, 游戏版本, 端点) + "/" + 网址_转义路径段(加载器) + "/profile/json";
}

std::optional<std::vector<加载器条目>> 解析加载器列表(std::string_view 文本) {
    auto doc = support::parse_json_text(文本);
    if (!doc || !doc->is_array()) return std::nullopt;
    std::vector<加载器条目> out;
    for (const Json& entry : *doc) {
        auto loader = entry.is_object() ? entry.find("loader") : entry.end();
        // The object test comes first and ends the condition, so the end iterator chosen above for
        // a non-object is not looked at.
        if (!entry.is_object() || loader == entry.end() || !loader->is_object()) continue;
        加载器条目 e{字符串成员(*loader, "version"), 字符串成员(*loader, "maven"), {}};
        if (!可用版本文本(e.版本)) continue;
        // Anything but a boolean leaves 稳定 unset, which the catalogue row carries as "null".
        if (auto s = loader->find("stable"); s != loader->end() && s->is_boolean())
            e.稳定 = s->get<bool>();
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<加载器配置> 解析加载器配置(std::string_view 文本, const support::Endpoints& 端点,
                                         std::string& 错误) {
    auto doc = support::parse_json_text(文本);
    if (!doc || !doc->is_object()) {
        错误 = "加载器配置不是 JSON 对象";
        return std::nullopt;
    }
    加载器配置 c{字符串成员(*doc, "id"), 字符串成员(*doc, "inheritsFrom"), {}};
    // Both names become folders. A child named like its parent would overwrite the parent's
    // descriptor with one that inherits from itself.
    if (!安全名称(c.id) || !安全名称(c.继承) || c.id == c.继承) {
        错误 = "加载器配置的版本名不可用: " + 可见文本(c.id) + " / " + 可见文本(c.继承);
        return std::nullopt;
    }
    if (字符串成员(*doc, "mainClass").empty()) {
        错误 = "加载器配置缺少 mainClass";
        return std::nullopt;
    }
    auto libs = doc->find("libraries");
    if (libs != doc->end() && libs->is_array()) {
        for (const Json& e : *libs) {
            auto lib = 库_取自(e, 端点, 错误);
            // One unusable library refuses the whole profile, with the reason 库_取自 has set. A
            // profile without a library list is accepted and has none to fetch.
            if (!lib) return std::nullopt;
            c.库.push_back(std::move(*lib));
        }
    }
    return c;
}

安装结果 安装加载器(安装界面& 界面, const 安装环境& 环境, 加载器种类 种类,
                    const std::string& 游戏版本, const std::string& 加载器版本,
                    std::stop_token 停止) {
    if (!可用版本文本(游戏版本) || !可用版本文本(加载器版本))
        return 失败结果(界面, {},
                        "版本名不可用: " + 可见文本(游戏版本) + " / " + 可见文本(加载器版本));
    界面.置下载标题("获取加载器配置");
    platform::UrlReadOptions options;
    options.stop = 停止;
    const platform::UrlReadResult read =
        platform::url_fetch(加载器配置地址(种类, 游戏版本, 加载器版本, 环境.端点), options);
    // Asked before parsing: the body of a stopped fetch may be incomplete and would be reported as
    // a faulty profile.
    if (停止.stop_requested()) return {安装结局::已停止, {}, {}};
    std::string error;
    auto profile = 解析加载器配置(read.body, 环境.端点, error);
    // The fetch error replaces the parser's complaint, which would only say that the text is not a
    // JSON object.
    if (!read.error.empty()) error = "无法获取加载器配置: " + read.error;
    if (!profile) return 失败结果(界面, {}, error);

    const std::string& parent = profile->继承;
    // The child inherits from the parent, so both the parent's descriptor and its jar have to be
    // there; either one missing starts the download.
    if (!platform::file_exists(launch::描述文件路径(环境.游戏目录, parent)) ||
        !platform::file_exists(原版jar(环境, parent))) {
        界面.置下载标题("下载原版核心");
        下载结局 r = 下载原版(界面, 环境, parent, 停止);
        if (r == 下载结局::中断) return {安装结局::已中断, profile->id, {}};
        if (r == 下载结局::不完整) return 失败结果(界面, profile->id, std::string(下载失败文本));
    }
    if (停止.stop_requested()) return {安装结局::已停止, profile->id, {}};

    界面.置下载标题(种类 == 加载器种类::Fabric ? "下载Fabric" : "下载Quilt");
    bool incomplete = false;
    if (!下载加载器库(界面, 环境, *profile, incomplete, 停止))
        return {安装结局::已中断, profile->id, {}};
    if (停止.stop_requested()) return {安装结局::已停止, profile->id, {}};
    if (incomplete) return 失败结果(界面, profile->id, std::string(下载失败文本));

    // The descriptor last: only now does the child list as a version.
    const std::string& id = profile->id;
    std::string why = platform::make_folders_for_writing(launch::版本目录(环境.游戏目录, id));
    // The marker precedes the descriptor, and a failure to set it keeps the descriptor from being
    // written, so the child does not list without it.
    if (why.empty() && !标记未完成(环境, id)) why = "无法写入安装标记";
    // The body is written as received, not rebuilt from the parsed profile, so members that are
    // not read here are kept.
    if (why.empty())
        why =
            platform::write_file_atomic_reason(launch::描述文件路径(环境.游戏目录, id), read.body);
    if (!why.empty()) return 失败结果(界面, id, "无法写入版本描述: " + id + ": " + why);
    启用隔离(环境, id);
    提示(界面, id + "版本下载已完成\r\n\r\n");
    return {安装结局::已安装, id, {}};
}

}  // namespace orv::installer
