// Rewrites of official download addresses to the mirror, and the library addresses built on
// the mirror. Official bases are matched in their "https://" and "http://" forms anywhere in
// the address; the library rules ignore case, the asset-index rule does not.
#pragma once
#include <string>
#include <string_view>

#include "support/endpoints.h"

namespace orv::download {

// Every occurrence of `from` in `text` becomes `to`; letters compared without regard to case.
std::string 替换_忽略大小写(std::string_view text, std::string_view from, std::string_view to);

// Rules 1-2: the "url" base of a library given by name ({forge-files} https, then http).
std::string 规则_库仓库基址(std::string_view url, const support::Endpoints& ep);

// Rules 3-6 and the Maven hosts of today's loaders: every library address ({forge-files} to
// {mirror}; {official-libraries}, {forge-maven}, {neoforge-maven}, {fabric-maven},
// {quilt-maven} and {liteloader-files} to {mirror}/maven; the metadata hosts as in rule 7).
std::string 规则_库地址(std::string_view url, const support::Endpoints& ep);

// Rule 7, case-sensitive: an address on a metadata host ({official-meta},
// {official-piston-meta}, {official-piston-data}, {official-launcher}) keeps its path on
// {mirror}. Asset indexes, client jars and descriptors that a descriptor names take it.
std::string 规则_资源索引地址(std::string_view url, const support::Endpoints& ep);

// "{mirror}/maven/" + artifact path (a library whose descriptor names no address).
std::string 地址_库构件(std::string_view artifact_path, const support::Endpoints& ep);

// "{mirror}/maven/" + group path/artifact/version/artifact-version.jar, given as the relative
// path with '/' separators.
std::string 地址_库名称(std::string_view relative_path, const support::Endpoints& ep);

// "{mirror}/libraries/" + the native library's path below the libraries folder.
std::string 地址_原生库(std::string_view relative_path, const support::Endpoints& ep);

}  // namespace orv::download
