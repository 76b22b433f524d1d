/*
 * Turns the library entries of version descriptors into paths under the library folder, class path
 * elements and download entries. A relative path comes from the entry's artifact path or, for
 * natives and entries without one, from its name; one that fails the path check yields an empty
 * result, which 类路径 passes over. In path-only mode 库文件 and 原生库文件 return the bare path, otherwise
 * they ask the checker first and return an entry only for a file it does not accept.
 */
#include "launch/libraries.h"

#include <optional>
#include <set>

#include "download/mirror_rules.h"
#include "platform/system_info.h"
#include "support/path_rule.h"

namespace orv::launch {

namespace {

struct maven_name {
    std::string group, artifact, version;
};

// "group:artifact:version[:more]" -> its first three parts; nothing for fewer.
std::optional<maven_name> split_name(const std::string& name) {
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // After the last part start is size + 1, so "a:b" ends here, while "a:b:" passes with an
        // empty version.
        if (start > name.size()) return std::nullopt;
        size_t end = name.find(':', start);
        if (end == std::string::npos) end = name.size();
        parts[i] = name.substr(start, end - start);
        start = end + 1;
    }
    return maven_name{parts[0], parts[1], parts[2]};
}

std::string replace_all(std::string s, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again; `from` must not be empty.
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) {
        s.replace(pos, from.size(), to);
    }
    return s;
}

// group/with/dots/artifact/version/artifact-version<suffix>
std::string maven_relative(const maven_name& n, std::string_view suffix) {
    // Only the group's dots become folders: "org.lwjgl:lwjgl:3.3.1" with ".jar" gives
    // "org/lwjgl/lwjgl/3.3.1/lwjgl-3.3.1.jar".
    return replace_all(n.group, ".", "/") + "/" + n.artifact + "/" + n.version + "/" + n.artifact +
           "-" + n.version + std::string(suffix);
}

std::string download_entry(const std::string& address, const std::string& path) {
    return address + "|" + path;
}

// The checked relative path of a class-path library, empty when it yields none.
std::string library_relative(const 库条目& e) {
    std::string rel;
    if (e.有构件路径) {
        rel = e.构件路径;
    } else if (auto n = split_name(e.名称)) {
        rel = maven_relative(*n, ".jar");
    }
    return 安全相对路径(rel) ? rel : std::string();
}

// An artifact path decides first, with the entry's own address if it has one; next comes the
// entry's repository, last the address derived from the path alone. 规则_库地址 is applied to the
// outcome of all three.
std::string library_address(const 库条目& e, const std::string& rel, const support::Endpoints& ep) {
    std::string address;
    if (e.有构件路径) {
        address = e.构件地址.empty() ? download::地址_库构件(rel, ep) : e.构件地址;
    } else if (!e.仓库地址.empty()) {
        address = download::规则_库仓库基址(e.仓库地址, ep) + rel;
    } else {
        address = download::地址_库名称(rel, ep);
    }
    return download::规则_库地址(address, ep);
}

// What "${arch}" stands for in the paths of "tv.twitch" natives: the system's bitness.
std::string arch(const 库环境& env) {
    return env.是64位 ? "64" : "32";
}

// The native classifier as it appears in the file's name (and in "downloads.classifiers").
std::string native_classifier(const 库条目& e, const maven_name& n, const 库环境& env) {
    return n.group == "tv.twitch" ? replace_all(e.原生分类, "${arch}", arch(env)) : e.原生分类;
}

}  // namespace

// The result keeps a pointer to 端点, so the endpoints must outlive it.
库环境 默认库环境(const std::string& 游戏目录, const support::Endpoints& 端点) {
    return 库环境{游戏目录 + "/libraries", &端点, platform::系统_是否64位()};
}

// The pointers lead into `chain` and hold only while it lives unchanged.
std::vector<const 库条目*> 原生库列表(const 版本链& chain) {
    std::vector<const 库条目*> out;
    for (const 版本描述& d : chain) {
        for (const 库条目& e : d.库) {
            if (e.是原生库 && e.适用) out.push_back(&e);
        }
    }
    return out;
}

std::vector<const 库条目*> 类路径库列表(const 版本描述& d) {
    std::vector<const 库条目*> out;
    for (const 库条目& e : d.库) {
        if (!e.是原生库 && e.适用) out.push_back(&e);
    }
    return out;
}

std::string 原生库文件(const 库条目& e, bool 仅路径, const 库环境& env, 文件检查器& check) {
    auto n = split_name(e.名称);
    if (!n) return {};
    std::string rel = maven_relative(*n, "-" + e.原生分类 + ".jar");
    if (n->group == "tv.twitch") rel = replace_all(rel, "${arch}", arch(env));
    if (!安全相对路径(rel)) return {};
    std::string path = env.库目录 + "/" + rel;
    if (仅路径) return path;
    if (check.存在(path, 原生库校验(e, env))) return {};
    return download_entry(download::地址_原生库(rel, *env.端点), path);
}

std::string 库文件(const 库条目& e, bool 仅路径, const 库环境& env, 文件检查器& check) {
    std::string rel = library_relative(e);
    if (rel.empty()) return {};
    std::string path = env.库目录 + "/" + rel;
    if (仅路径) return path;
    if (check.存在(path, 库校验(e))) return {};
    return download_entry(library_address(e, rel, *env.端点), path);
}

// The table is searched after "${arch}" is filled in: on a 64-bit system "natives-windows-${arch}"
// of "tv.twitch" is looked up as "natives-windows-64". A malformed name or an unlisted classifier
// gives a default check.
download::文件校验 原生库校验(const 库条目& e, const 库环境& env) {
    auto n = split_name(e.名称);
    if (!n) return {};
    auto found = e.分类校验.find(native_classifier(e, *n, env));
    return found == e.分类校验.end() ? download::文件校验{} : found->second;
}

download::文件校验 库校验(const 库条目& e) {
    return e.有构件路径 ? e.构件校验 : download::文件校验{};
}

std::vector<std::string> 类路径(const 版本链& chain, const 库环境& env) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    文件检查器 unused;  // path-only lookups never touch the disk
    for (const 版本描述& d : chain) {
        for (const 库条目* e : 类路径库列表(d)) {
            std::string path = 库文件(*e, true, env, unused);
            // When a path recurs, its first place in chain order counts; two versions of one
            // library differ in path, so both stay.
            if (!path.empty() && seen.insert(path).second) out.push_back(std::move(path));
        }
    }
    return out;
}

}  // namespace orv::launch
