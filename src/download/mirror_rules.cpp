/*
 * Turns official addresses into mirror addresses by plain text replacement, and builds library
 * addresses by putting a fixed mirror prefix before a relative path. A rule runs its replacements
 * one after another, each on the result of the one before. An address that holds none of the
 * official bases comes out unchanged.
 */
#include "download/mirror_rules.h"
#include "support/ascii.h"

#include <cctype>

namespace orv::download {

namespace {

// The search goes on behind each hit in the source text, so inserted text is not scanned again and
// a `to` that contains `from` cannot loop.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos;) {
        out.append(text.substr(pos, hit - pos)).append(to);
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

}  // namespace

// With from "ab" and to "-", "xABab" becomes "x--". The length test in the loop lets a tail
// shorter than `from` be copied byte by byte.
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
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::string 规则_库仓库基址(std::string_view url, const support::Endpoints& ep) {
    std::string s = 替换_忽略大小写(url, https(ep.forge_files), ep.mirror);
    return 替换_忽略大小写(s, http(ep.forge_files), ep.mirror);
}

// The library host's files lie under "/maven" on the mirror, while the first host's paths follow
// the bare mirror base.
std::string 规则_库地址(std::string_view url, const support::Endpoints& ep) {
    std::string s = 替换_忽略大小写(url, http(ep.forge_files), ep.mirror);
    s = 替换_忽略大小写(s, https(ep.forge_files), ep.mirror);
    s = 替换_忽略大小写(s, http(ep.official_libraries), ep.mirror + "/maven");
    return 替换_忽略大小写(s, https(ep.official_libraries), ep.mirror + "/maven");
}

std::string 规则_资源索引地址(std::string_view url, const support::Endpoints& ep) {
    return replace_all(url, https(ep.official_meta), ep.mirror);
}

std::string 地址_库构件(std::string_view artifact_path, const support::Endpoints& ep) {
    return ep.mirror + "/maven/" + std::string(artifact_path);
}

std::string 地址_库名称(std::string_view relative_path, const support::Endpoints& ep) {
    return ep.mirror + "/maven/" + std::string(relative_path);
}

std::string 地址_原生库(std::string_view relative_path, const support::Endpoints& ep) {
    return ep.mirror + "/libraries/" + std::string(relative_path);
}

}  // namespace orv::download
