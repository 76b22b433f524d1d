/*
 * Moves addresses to the mirror by replacing text, without parsing them as URLs. Each rule sends
 * the string through one host after another, so a later replacement works on the result of the
 * earlier ones. The matched text includes the scheme, so the mirror's base has to bring its own.
 * The last three functions build mirror addresses from relative paths instead.
 */
#include "download/mirror_rules.h"
#include "support/ascii.h"

#include <array>
#include <cctype>

namespace orv::download {

namespace {

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position without moving pos on, so the loop below would
    // not end.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos;) {
        out.append(text.substr(pos, hit - pos)).append(to);
        // The search goes on behind the match in the source text, so inserted text is not searched
        // again: "aaa" with "aa" to "b" gives "ba".
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string https(std::string_view host) {
    return "https://" + std::string(host);
}
std::string http(std::string_view host) {
    return "http://" + std::string(host);
}

// Both scheme forms of an official base, http first; an endpoint left empty has no rule (its
// bare scheme would otherwise match every address).
std::string 换基址(std::string s, std::string_view host, std::string_view to, bool 忽略大小写) {
    if (host.empty()) return s;
    for (const std::string& from : {http(host), https(host)})
        s = 忽略大小写 ? 替换_忽略大小写(s, from, to) : replace_all(s, from, to);
    return s;
}

// Hosts whose paths the mirror serves as they are ("/v1/objects/...", "/v1/packages/...").
std::array<const std::string*, 4> 元数据主机(const support::Endpoints& ep) {
    // These point into ep, so the array is usable only while ep lives.
    return {&ep.official_meta, &ep.official_piston_meta, &ep.official_piston_data,
            &ep.official_launcher};
}

// Maven repositories the mirror serves below "/maven".
std::array<const std::string*, 6> 仓库主机(const support::Endpoints& ep) {
    return {&ep.official_libraries, &ep.forge_maven, &ep.neoforge_maven,
            &ep.fabric_maven,       &ep.quilt_maven, &ep.liteloader_files};
}

}  // namespace

std::string 替换_忽略大小写(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (i + from.size() <= text.size() &&
            ascii_equal_ignoring_case(text.substr(i, from.size()), from)) {
            out.append(to);
            i += from.size();
        } else {
            // Bytes outside a match are copied as they are, keeping their case; only the
            // comparison ignores it.
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::string 规则_库仓库基址(std::string_view url, const support::Endpoints& ep) {
    if (ep.forge_files.empty()) return std::string(url);
    std::string s = 替换_忽略大小写(url, https(ep.forge_files), ep.mirror);
    return 替换_忽略大小写(s, http(ep.forge_files), ep.mirror);
}

std::string 规则_库地址(std::string_view url, const support::Endpoints& ep) {
    // This host maps to the mirror's root, the repositories below to its "/maven" folder. A path
    // "/a/b.jar" on a repository host therefore ends up as "/maven/a/b.jar" on the mirror.
    std::string s = 换基址(std::string(url), ep.forge_files, ep.mirror, true);
    for (const std::string* host : 仓库主机(ep))
        s = 换基址(std::move(s), *host, ep.mirror + "/maven", true);
    for (const std::string* host : 元数据主机(ep)) s = 换基址(std::move(s), *host, ep.mirror, true);
    return s;
}

// An address on none of the metadata hosts comes back unchanged.
std::string 规则_资源索引地址(std::string_view url, const support::Endpoints& ep) {
    std::string s(url);
    for (const std::string* host : 元数据主机(ep))
        s = 换基址(std::move(s), *host, ep.mirror, false);
    return s;
}

std::string 地址_库构件(std::string_view artifact_path, const support::Endpoints& ep) {
    // The separator is already here, so a path starting with '/' would give a double slash.
    return ep.mirror + "/maven/" + std::string(artifact_path);
}

std::string 地址_库名称(std::string_view relative_path, const support::Endpoints& ep) {
    return ep.mirror + "/maven/" + std::string(relative_path);
}

std::string 地址_原生库(std::string_view relative_path, const support::Endpoints& ep) {
    return ep.mirror + "/libraries/" + std::string(relative_path);
}

}  // namespace orv::download
