/*
 * Turns catalogue texts from the mirror and the loader services into table rows, and supplies the
 * headings, notes, names and addresses that belong to each kind. 获取目录 builds the address, fetches
 * the body and hands it to 解析目录, where a reader for the kind joins the fields of each JSON element
 * into one text with "|" between them. That text is stripped of quotes, split again and checked
 * for its field count before it enters the table. 列文本 later picks display texts by field number,
 * so it depends on the order in which the reader joined them.
 */
#include "installer/catalogue.h"

#include <algorithm>

#include "download/mirror_addresses.h"
#include "installer/fabric_quilt.h"
#include "platform/url_reader.h"
#include "support/json_document.h"
#include "support/url_segment.h"

namespace orv::installer {

namespace {

using 值 = JSON文档类::值;

// A member read "as JSON text": strings keep their quotes, null reads "null", a missing
// member reads as empty.
std::string JSON文本(const JSON文档类& doc, std::string_view 路径) {
    const 值* v = doc.查找(路径);
    // The replace handler substitutes bytes that are not valid UTF-8; with the default one dump
    // would throw on them.
    return v == nullptr ? std::string() : v->dump(-1, ' ', false, 值::error_handler_t::replace);
}

// The element of a root or member array as a document of its own.
JSON文档类 元素(const JSON文档类& doc, std::string_view 路径) {
    const 值* v = doc.查找(路径);
    // A missing path gives a document whose root is null, not an error.
    return JSON文档类(v == nullptr ? 值() : *v);
}

std::string 下标(std::string_view 数组, int i) {
    // 下标("versions", 2) gives "versions[2]"; an empty array name gives "[2]", which addresses an
    // element of a root array.
    return std::string(数组) + "[" + std::to_string(i) + "]";
}

std::string 连接(std::initializer_list<std::string> parts) {
    std::string out;
    bool first = true;
    for (const std::string& p : parts) {
        // A flag and not out.empty(): an empty first part must still get its bar, so that {"",
        // "a"} gives "|a".
        if (!first) out += '|';
        first = false;
        out += p;
    }
    return out;
}

int 根元素数(const JSON文档类& doc) {
    // A root that is not an array counts as zero elements, so the readers' loops do not run and
    // the list comes out empty.
    return doc.根().is_array() ? static_cast<int>(doc.根().size()) : 0;
}

std::vector<std::string> 原版条目(const JSON文档类& doc) {
    std::vector<std::string> out;
    const int n = doc.取成员数("versions");
    for (int i = 0; i < n; ++i) {
        JSON文档类 v = 元素(doc, 下标("versions", i));
        std::string type = v.取属性("type");
        if (type == "old_alpha" || type == "old_beta") continue;
        // Read with 取属性 and not as JSON text: 解析目录 strips no quotes from the entries of this kind.
        out.push_back(连接({v.取属性("id"), type, v.取属性("time")}));
    }
    return out;
}

std::vector<std::string> Forge条目(const JSON文档类& doc) {
    std::vector<std::string> out;
    for (int i = 0, n = 根元素数(doc); i < n; ++i) {
        std::string at = 下标("", i);
        JSON文档类 build = 元素(doc, at + ".build");
        // Five parts are joined whatever is missing, so each column keeps its place. A branch that
        // is null in the JSON arrives as the text "null", which 列文本 blanks.
        out.push_back(连接({JSON文本(build, "mcversion"), JSON文本(doc, at + ".name"),
                            JSON文本(build, "version"), JSON文本(build, "modified"),
                            JSON文本(build, "branch")}));
    }
    return out;
}

std::vector<std::string> OptiFine条目(const JSON文档类& doc) {
    std::vector<std::string> out;
    for (int i = 0, n = 根元素数(doc); i < n; ++i) {
        JSON文档类 e = 元素(doc, 下标("", i));
        // Game version, type and patch are all compared below, so the same patch for another game
        // version stays.
        std::string entry =
            连接({JSON文本(e, "mcversion"), JSON文本(e, "type"), JSON文本(e, "patch")});
        // The service repeats patches: the first of equal entries stays, in its place.
        if (std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(entry);
    }
    return out;
}

std::vector<std::string> LiteLoader条目(const JSON文档类& doc) {
    std::vector<std::string> out;
    for (int i = 0, n = 根元素数(doc); i < n; ++i) {
        std::string at = 下标("", i);
        // Only "version" is tested; an underscore in the game version or type does not drop the
        // entry.
        if (doc.取属性(at + ".version").find('_') != std::string::npos) continue;
        out.push_back(连接({JSON文本(doc, at + ".mcversion"), JSON文本(doc, at + ".type"),
                            JSON文本(doc, at + ".version")}));
    }
    return out;
}

// The per-game-version lists of the newer loaders: game version, build and build time.
std::vector<std::string> 构建条目(const JSON文档类& doc) {
    std::vector<std::string> out;
    for (int i = 0, n = 根元素数(doc); i < n; ++i) {
        std::string at = 下标("", i);
        out.push_back(连接({JSON文本(doc, at + ".mcversion"), JSON文本(doc, at + ".version"),
                            JSON文本(doc, at + ".modified")}));
    }
    return out;
}

// The loader builds of one game version: game version, loader version, whether the service
// calls it stable ("true", "false", "null" when it does not say) and its Maven coordinates.
std::vector<std::string> 加载器行(std::string_view 文本, std::string_view 游戏版本) {
    std::vector<std::string> out;
    auto list = 解析加载器列表(文本);
    // Without a game version the first field of every row would be empty, so no rows are made.
    if (!list || 游戏版本.empty()) return out;
    for (const 加载器条目& e : *list) {
        std::string stable = !e.稳定 ? "null" : *e.稳定 ? "true" : "false";
        out.push_back(连接({std::string(游戏版本), e.版本, stable, e.maven}));
    }
    return out;
}

// Empty fields keep their place: a promotion without a build version must not shift the
// modification time into the build column (or fall below the field count and end the list).
std::vector<std::string> 分割(const std::string& text) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t bar = text.find('|', start);
        // At the last part bar is npos, and the huge count npos - start is cut by substr to the
        // end of the text. "a||b" gives "a", "" and "b"; an empty text gives one empty part.
        parts.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

std::string 类型标签(std::string_view type, std::string_view snapshot) {
    // The comparison is case-sensitive and the catalogues spell the word differently, so the
    // caller passes its spelling. Any other type counts as a release.
    return type == snapshot ? "快照版" : "正式版";
}

}  // namespace

const std::string& 版本条目::字段n(size_t 序号) const {
    // Static because a reference to it is returned. Number 0 and numbers past the last field both
    // end here.
    static const std::string none;
    return 序号 >= 1 && 序号 <= 字段.size() ? 字段[序号 - 1] : none;
}

const 版本条目* 版本条目表::行(size_t k) const {
    // The pointer leads into the vector, so a later 加入 may leave it dangling.
    return k >= 1 && k <= 条目_.size() ? &条目_[k - 1] : nullptr;
}

std::vector<std::string> 版本条目表::列文本(size_t k) const {
    const 版本条目* e = 行(k);
    if (e == nullptr) return {};
    auto f = [e](size_t n) { return e->字段n(n); };
    switch (种类_) {
        case 目录种类::原版:
            return {f(1), 类型标签(f(2), "snapshot"), f(3)};
        case 目录种类::Forge:
            return {f(1), f(2), f(3), f(4), f(5) == "null" ? std::string() : f(5)};
        case 目录种类::OptiFine:
            return {f(1), f(2), f(3)};
        case 目录种类::LiteLoader:
            return {f(1), 类型标签(f(2), "SNAPSHOT"), f(3)};
        case 目录种类::Forge新版:
        case 目录种类::NeoForge:
            return {f(1), f(2), f(3)};
        case 目录种类::Fabric:
        case 目录种类::Quilt:
            // A stability of "null", where the service gave none, shows as an empty type.
            return {f(1), f(2), f(3) == "true" ? "正式版" : f(3) == "false" ? "测试版" : "", f(4)};
    }
    return {};
}

// For each kind the number of headings equals the number of texts 列文本 returns, such as five for
// Forge and four for Fabric. A column added here needs its text there.
std::vector<列定义> 目录列(目录种类 种类) {
    switch (种类) {
        case 目录种类::原版:
            return {{"客户端版本", 70}, {"版本类型", 70}, {"构建时间", 200}};
        case 目录种类::Forge:
            return {{"客户端版本", 70},
                    {"版本类型", 170},
                    {"构建版本号", 170},
                    {"构建时间", 200},
                    {"分支", 60}};
        case 目录种类::OptiFine:
            return {{"客户端版本", 70}, {"版本类型", 70}, {"补丁版本号", 70}};
        case 目录种类::LiteLoader:
            return {{"客户端版本", 70}, {"版本类型", 70}, {"构建版本号", 200}};
        case 目录种类::Forge新版:
        case 目录种类::NeoForge:
            return {{"客户端版本", 70}, {"构建版本号", 170}, {"构建时间", 200}};
        case 目录种类::Fabric:
        case 目录种类::Quilt:
            return {{"客户端版本", 70}, {"加载器版本", 170}, {"版本类型", 70}, {"Maven 坐标", 340}};
    }
    return {};
}

// These are the kinds whose address in 目录地址 contains the game version.
bool 按游戏版本(目录种类 种类) {
    return 种类 == 目录种类::Forge新版 || 种类 == 目录种类::NeoForge || 种类 == 目录种类::Fabric ||
           种类 == 目录种类::Quilt;
}

std::string 目录说明(目录种类 种类) {
    switch (种类) {
        case 目录种类::原版:
        case 目录种类::Forge:
        case 目录种类::Forge新版:
        case 目录种类::NeoForge:
            return "由BMCLAPI提供下载支持,Liteloader和OptiFine需要Forge";
        case 目录种类::OptiFine:
            return "OptiFine MOD需要Forge,请确保您已安装Forge";
        case 目录种类::LiteLoader:
            return "MOD版Liteloader需要Forge,请确保您已安装Forge";
        case 目录种类::Fabric:
        case 目录种类::Quilt:
            return "加载器作为所选游戏版本的子版本安装,缺少的游戏版本会先下载";
    }
    return {};
}

namespace {
// Serves the lookup in both directions; a kind without a line here would have an empty name.
constexpr std::pair<std::string_view, 目录种类> 种类名称[] = {
    {"vanilla", 目录种类::原版},           {"forge", 目录种类::Forge},
    {"optifine", 目录种类::OptiFine},      {"liteloader", 目录种类::LiteLoader},
    {"forge-modern", 目录种类::Forge新版}, {"neoforge", 目录种类::NeoForge},
    {"fabric", 目录种类::Fabric},          {"quilt", 目录种类::Quilt},
};
}  // namespace

bool 目录种类_取自(std::string_view 名称, 目录种类& 种类) {
    for (const auto& [name, kind] : 种类名称) {
        if (name == 名称) {
            // Written only on a match, so the caller's value survives an unknown name.
            种类 = kind;
            return true;
        }
    }
    return false;
}

std::string_view 目录名称(目录种类 种类) {
    for (const auto& [name, kind] : 种类名称)
        if (kind == 种类) return name;
    return {};
}

std::string 目录地址(目录种类 种类, const support::Endpoints& 端点, std::string_view 游戏版本) {
    switch (种类) {
        case 目录种类::Forge新版:
            // Percent-encoded as one path segment, so that a character in the version cannot alter
            // the path around it.
            return 端点.mirror + "/forge/minecraft/" + 网址_转义路径段(游戏版本);
        case 目录种类::NeoForge:
            return 端点.mirror + "/neoforge/list/" + 网址_转义路径段(游戏版本);
        case 目录种类::LiteLoader:
            return download::地址_LiteLoader列表(端点);
        case 目录种类::原版:
            return download::地址_原版列表(端点);
        case 目录种类::Forge:
            return download::地址_Forge列表(端点);
        case 目录种类::OptiFine:
            return download::地址_OptiFine列表(端点);
        case 目录种类::Fabric:
        case 目录种类::Quilt:
            return 加载器列表地址(加载器种类_取自(种类), 游戏版本, 端点);
    }
    return {};
}

static std::vector<std::string> 目录条目(目录种类 种类, const JSON文档类& doc) {
    switch (种类) {
        case 目录种类::原版:
            return 原版条目(doc);
        case 目录种类::Forge:
            return Forge条目(doc);
        case 目录种类::OptiFine:
            return OptiFine条目(doc);
        case 目录种类::LiteLoader:
            return LiteLoader条目(doc);
        case 目录种类::Forge新版:
        case 目录种类::NeoForge:
            return 构建条目(doc);
        case 目录种类::Fabric:
        case 目录种类::Quilt:
            // Not reached from 解析目录, which sends these two to 加载器行 because their rows need the
            // game version.
            break;
    }
    return {};
}

目录结果 解析目录(目录种类 种类, std::string_view 文本, std::string_view 游戏版本) {
    目录结果 r{版本条目表(种类), false, false, {}};
    JSON文档类 doc;
    if (!doc.解析(文本)) return r;
    r.已读取 = true;
    const bool loader = 种类 == 目录种类::Fabric || 种类 == 目录种类::Quilt;
    // 加载器行 parses the text with its own list parser; for the loader kinds doc only settles 已读取.
    std::vector<std::string> raw = loader ? 加载器行(文本, 游戏版本) : 目录条目(种类, doc);
    const size_t least = 种类 == 目录种类::Forge ? 4 : 3;
    for (std::string& entry : raw) {
        // JSON文本 kept the quotes of strings, so "1.7.10"|"x" becomes 1.7.10|x here.
        if (种类 != 目录种类::原版) std::erase(entry, '"');
        if (entry.empty()) continue;
        std::vector<std::string> fields = 分割(entry);
        if (fields.size() < least) {
            r.列表失败 = true;
            break;
        }
        // A bar inside a value adds a part: a Forge entry of six parts is passed over and the list
        // goes on, while one below four has already ended it.
        if (种类 == 目录种类::Forge && fields.size() != 5) continue;
        r.表.加入({std::move(entry), std::move(fields)});
    }
    return r;
}

目录结果 获取目录(目录种类 种类, const support::Endpoints& 端点, std::stop_token 停止,
                  std::string_view 游戏版本, const platform::CurlPolicy& 策略) {
    platform::UrlReadOptions options;
    options.policy = 策略;
    options.stop = std::move(停止);
    platform::UrlReadResult read = platform::url_fetch(目录地址(种类, 端点, 游戏版本), options);
    // The body is parsed whether or not the fetch reported an error. The error is set afterwards
    // because 解析目录 returns a fresh result with an empty one.
    目录结果 r = 解析目录(种类, read.body, 游戏版本);
    r.错误 = std::move(read.error);
    return r;
}

}  // namespace orv::installer
