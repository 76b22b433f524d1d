// Library and native library files below ".minecraft/libraries", their download entries
// ("address|path", the empty text when the file is present) and the class path.
#pragma once
#include <string>
#include <vector>

#include "launch/version_chain.h"
#include "support/endpoints.h"

namespace orv::launch {

struct 库环境 {
    std::string 库目录;  // ".minecraft/libraries"
    const support::Endpoints* 端点 = nullptr;
    bool 是64位 = true;  // the operating system's bitness, for "${arch}" of "tv.twitch"
};

库环境 默认库环境(const std::string& 游戏目录, const support::Endpoints& 端点);

// Native entries that apply, from every version of the chain, child first.
std::vector<const 库条目*> 原生库列表(const 版本链& chain);

// Class-path entries of one descriptor that apply, in document order.
std::vector<const 库条目*> 类路径库列表(const 版本描述& d);

// With 仅路径: the local path (empty when the entry yields none). Otherwise: empty when the
// file exists with the size the descriptor gives (or the entry yields no path), else its
// download entry.
std::string 原生库文件(const 库条目& e, bool 仅路径, const 库环境& env, 文件检查器& check);
std::string 库文件(const 库条目& e, bool 仅路径, const 库环境& env, 文件检查器& check);

// What the descriptor says the file must match: the classifier's "sha1" and "size" for a
// native entry, those of "downloads.artifact" for an entry whose path comes from there.
download::文件校验 原生库校验(const 库条目& e, const 库环境& env);
download::文件校验 库校验(const 库条目& e);

// Library paths of the chain, child first; a jar already on it is not added again (a loader
// and its game list the same ones, and a module-based loader refuses a jar met twice), and
// entries without a path add nothing. The client jar is not included.
std::vector<std::string> 类路径(const 版本链& chain, const 库环境& env);

}  // namespace orv::launch
