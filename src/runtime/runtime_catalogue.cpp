/*
 * Turns the JSON texts of a runtime index and a runtime manifest into checked structures, and
 * derives from them what to fetch, how much and from where. 查找运行时 and 列出运行时 go through platform_of
 * and version_of to a manifest's address and hash; 解析清单 then reads such a manifest entry by entry
 * and sorts it into an order an install can follow. Bad JSON throws nothing: the discarded value
 * it parses to is no object and fails the next check.
 */
#include "runtime/runtime_catalogue.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "download/mirror_rules.h"
#include "download/part_file.h"
#include "support/path_rule.h"

namespace orv::runtime {

namespace {

using json = nlohmann::json;

// The hosts today's index and manifests name besides {official-meta}.
constexpr std::string_view 官方运行时主机[] = {"piston-meta.mojang.com", "piston-data.mojang.com"};

std::string text_of(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<下载项> item_of(const json& object) {
    if (!object.is_object()) return std::nullopt;
    下载项 item{text_of(object, "url"), text_of(object, "sha1"), 0};
    auto size = object.find("size");
    // A missing, negative or fractional size stays 0, and 下载形式 does not choose a packed variant of
    // size 0.
    if (size != object.end() && size->is_number_unsigned()) item.大小 = size->get<std::uint64_t>();
    if (item.地址.empty() || !download::是SHA1(item.哈希)) return std::nullopt;
    return item;
}

// Takes the first entry whose manifest has an address and a SHA-1; broken entries are passed over
// and later ones ignored. A missing version name is allowed and stays empty.
std::optional<运行时版本> version_of(const json& list, std::string_view component) {
    if (!list.is_array()) return std::nullopt;
    for (const json& entry : list) {
        if (!entry.is_object()) continue;
        auto manifest = entry.find("manifest");
        if (manifest == entry.end()) continue;
        auto item = item_of(*manifest);
        if (!item) continue;
        std::string name;
        if (auto v = entry.find("version"); v != entry.end() && v->is_object()) {
            name = text_of(*v, "name");
        }
        return 运行时版本{std::string(component), name, *item};
    }
    return std::nullopt;
}

// The result points into `index`, so the caller has to keep that document alive while using it.
const json* platform_of(const json& index, std::string_view platform) {
    if (!index.is_object()) return nullptr;
    auto it = index.find(std::string(platform));
    return it != index.end() && it->is_object() ? &*it : nullptr;
}

// One manifest entry, or the reason it cannot be used.
std::string entry_of(const std::string& path, const json& value, 运行时条目& entry) {
    if (!安全相对路径(path)) return "路径不安全: " + path;
    if (!value.is_object()) return "条目无效: " + path;
    entry.路径 = path;
    std::string type = text_of(value, "type");
    if (type == "directory") {
        entry.种类 = 条目种类::目录;
        return {};
    }
    if (type == "link") {
        entry.种类 = 条目种类::链接;
        // Only an empty target is refused here; whether it stays inside the runtime folder is
        // decided by 链接在目录内 at install time.
        entry.链接目标 = text_of(value, "target");
        return entry.链接目标.empty() ? "链接没有目标: " + path : std::string();
    }
    if (type != "file") return "未知的条目类型 \"" + type + "\": " + path;
    entry.种类 = 条目种类::文件;
    auto executable = value.find("executable");
    entry.可执行 = executable != value.end() && executable->is_boolean() && executable->get<bool>();
    auto downloads = value.find("downloads");
    if (downloads == value.end() || !downloads->is_object()) return "文件没有下载地址: " + path;
    auto raw = downloads->find("raw");
    auto raw_item = raw == downloads->end() ? std::nullopt : item_of(*raw);
    if (!raw_item) return "文件没有下载地址或 SHA-1: " + path;
    entry.原始 = *raw_item;
    // An unusable packed variant is no error: item_of gives nothing and the raw form is fetched
    // instead.
    if (auto lzma = downloads->find("lzma"); lzma != downloads->end()) entry.压缩 = item_of(*lzma);
    return {};
}

// The enum lists files before folders, so its own values cannot serve as the install order.
int kind_order(条目种类 kind) {
    switch (kind) {
        case 条目种类::目录:
            return 0;
        case 条目种类::文件:
            return 1;
        case 条目种类::链接:
            return 2;
    }
    return 3;
}

}  // namespace

std::string_view 本机平台() {
    return sizeof(void*) == 4 ? "linux-i386" : "linux";
}

std::optional<运行时版本> 查找运行时(std::string_view 索引文本, std::string_view 平台,
                                     std::string_view 组件, std::string& 错误) {
    json index = json::parse(索引文本, nullptr, false);
    const json* platform = platform_of(index, 平台);
    if (!platform) {
        错误 = index.is_object() ? "Java 运行时列表中没有 " + std::string(平台) + " 平台"
                                 : "Java 运行时列表无法读取";
        return std::nullopt;
    }
    auto list = platform->find(std::string(组件));
    auto found = list == platform->end() ? std::nullopt : version_of(*list, 组件);
    if (!found) 错误 = "Java 运行时列表中没有 " + std::string(组件);
    return found;
}

std::vector<运行时版本> 列出运行时(std::string_view 索引文本, std::string_view 平台) {
    json index = json::parse(索引文本, nullptr, false);
    std::vector<运行时版本> all;
    const json* platform = platform_of(index, 平台);
    if (!platform) return all;
    for (auto it = platform->begin(); it != platform->end(); ++it) {
        if (!安全名称(it.key())) continue;
        if (auto v = version_of(it.value(), it.key())) all.push_back(std::move(*v));
    }
    return all;
}

std::optional<运行时清单> 解析清单(std::string_view 文本, std::string& 错误) {
    json manifest = json::parse(文本, nullptr, false);
    auto files = manifest.is_object() ? manifest.find("files") : manifest.end();
    if (!manifest.is_object() || files == manifest.end() || !files->is_object()) {
        错误 = "Java 运行时清单无法读取";
        return std::nullopt;
    }
    运行时清单 out;
    for (auto it = files->begin(); it != files->end(); ++it) {
        运行时条目 entry;
        错误 = entry_of(it.key(), it.value(), entry);
        if (!错误.empty()) return std::nullopt;
        out.条目.push_back(std::move(entry));
    }
    // Folders before what they hold (shorter paths first), links last so that no file is
    // written through a link made by the same install.
    std::stable_sort(out.条目.begin(), out.条目.end(), [](const auto& a, const auto& b) {
        // Length counts between folders only: "lib" (3) comes before "lib/jli" (7), since a parent
        // is shorter than what it holds. Files compare equal among themselves, as links do, and
        // keep their order.
        int ka = kind_order(a.种类), kb = kind_order(b.种类);
        return ka != kb ? ka < kb : (ka == 0 && a.路径.size() < b.路径.size());
    });
    return out;
}

// Returns a reference into `文件`, not a copy: 排队 compares its address with that of 原始 to learn
// whether the file comes packed. With 1000 raw bytes a packed size of 400 wins, while 1000 or 0
// leaves the raw form.
const 下载项& 下载形式(const 运行时条目& 文件) {
    return 文件.压缩 && 文件.压缩->大小 > 0 && 文件.压缩->大小 < 文件.原始.大小 ? *文件.压缩
                                                                                : 文件.原始;
}

std::uint64_t 下载总大小(const 运行时清单& 清单) {
    std::uint64_t total = 0;
    for (const auto& e : 清单.条目) {
        if (e.种类 == 条目种类::文件) total += 下载形式(e).大小;
    }
    return total;
}

// from_chars stops at the first character that is no digit: "1.8.0_51" loses its "1." and yields 8
// from "8.0_51". Text without a leading number, or with one too large for int, gives 0.
int 名称主版本(std::string_view 版本名) {
    if (版本名.starts_with("1.")) 版本名.remove_prefix(2);
    int major = 0;
    auto [end, ec] = std::from_chars(版本名.data(), 版本名.data() + 版本名.size(), major);
    return ec == std::errc() && end != 版本名.data() ? major : 0;
}

std::string 规则_运行时地址(std::string_view 地址, const support::Endpoints& 端点) {
    std::string out(地址);
    auto rewrite = [&](std::string_view host) {
        // The scheme is replaced along with the host, so the mirror value has to bring its own.
        for (std::string_view scheme : {"https://", "http://"}) {
            out = download::替换_忽略大小写(out, std::string(scheme) + std::string(host),
                                            端点.mirror);
        }
    };
    // An empty host would leave the bare scheme as the search text and hit addresses on other
    // hosts too.
    if (!端点.official_meta.empty()) rewrite(端点.official_meta);
    for (std::string_view host : 官方运行时主机) rewrite(host);
    return out;
}

}  // namespace orv::runtime
