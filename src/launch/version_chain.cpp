/*
 * Reads a version and its parents into one vector, child first, and answers questions about the
 * whole by walking it. 读版本链 comes first, since the other functions take its result or, like 取资源索引,
 * call it themselves. Single values come from the nearest version that gives one, while argument
 * lists are gathered across versions.
 */
#include "launch/version_chain.h"

#include <algorithm>

#include "launch/command_split.h"
#include "launch/version_list.h"
#include "support/ascii.h"
#include "support/path_rule.h"

namespace orv::launch {

namespace {

void take_if_empty(std::string& target, const std::string& value) {
    if (target.empty()) target = value;
}

}  // namespace

版本链 读版本链(const std::string& 游戏目录, const std::string& name) {
    版本链 chain;
    std::string next = name;
    while (安全名称(next)) {
        // For a cycle a, b, a the chain ends as a, b. This relies on 名称 holding the name 读版本描述 was
        // asked for.
        bool visited = std::any_of(chain.begin(), chain.end(),
                                   [&](const 版本描述& d) { return d.名称 == next; });
        if (visited) break;
        chain.push_back(读版本描述(游戏目录, next));
        next = std::string(ascii_trim(chain.back().继承));
    }
    return chain;
}

std::string 链主类(const 版本链& chain) {
    for (const 版本描述& v : chain) {
        // No class name starts with '-': such a value would be read by Java as an option of
        // its own (one that runs a command, say), so it is passed over like an empty one.
        if (!v.主类.empty() && !v.主类.starts_with('-')) return v.主类;
    }
    return {};
}

int 链Java主版本(const 版本链& chain) {
    for (const 版本描述& v : chain) {
        if (v.Java主版本 > 0) return v.Java主版本;
    }
    return 0;
}

std::string 链Java组件(const 版本链& chain) {
    for (const 版本描述& v : chain) {
        // The major version decides, not the component, so both answers come from the same
        // descriptor, even when its component is empty.
        if (v.Java主版本 > 0) return v.Java组件;
    }
    return {};
}

std::string 链客户端jar(const 版本链& chain, const std::string& 游戏目录, 文件检查器& check) {
    for (const 版本描述& v : chain) {
        if (!v.jar.empty()) {
            if (安全名称(v.jar)) return v.jar;
            // This also skips the version's own jar file; the search goes on with its parent.
            continue;  // a name that would leave the versions folder is passed over
        }
        if (check.存在(客户端jar路径(游戏目录, v.名称))) return v.名称;
    }
    for (const 版本描述& v : chain) {
        if (!v.客户端地址.empty() || v.客户端校验.大小.has_value()) return v.名称;
    }
    return chain.empty() ? std::string() : chain.back().名称;
}

合并描述 合并版本链(const 版本链& chain, const std::string& 游戏目录, 文件检查器& check) {
    合并描述 m;
    m.主类 = 链主类(chain);
    m.jar = 链客户端jar(chain, 游戏目录, check);
    std::vector<std::string> old_form;
    bool old_found = false;
    for (const 版本描述& v : chain) {
        take_if_empty(m.id, v.id);
        take_if_empty(m.资源, v.资源);
        // Only arguments stop here: id and 资源 above are still filled from later parents.
        if (old_found) continue;
        m.游戏参数.insert(m.游戏参数.end(), v.新参数.begin(), v.新参数.end());
        if (!v.旧参数.empty()) {
            old_form = 按命令行分割(v.旧参数);
            old_found = true;
        }
    }
    // Child elements [A], then a parent with old text "B C" and elements [D], give B C A D; a
    // grandparent's game arguments are left out.
    m.游戏参数.insert(m.游戏参数.begin(), old_form.begin(), old_form.end());
    for (auto v = chain.rbegin(); v != chain.rend(); ++v)
        m.JVM参数.insert(m.JVM参数.end(), v->JVM参数.begin(), v->JVM参数.end());
    return m;
}

std::vector<std::string> 取资源索引(const std::string& 游戏目录, const std::string& name) {
    版本链 chain = 读版本链(游戏目录, name);
    if (chain.empty()) return {};
    const 版本描述& root = chain.back();
    // The newer form wins when the root has both; "old" in first place is how callers recognise
    // the other.
    if (!root.资源索引ID.empty()) return {root.资源索引ID, root.资源索引地址};
    if (!root.资源.empty()) return {"old", root.资源};
    return {};
}

}  // namespace orv::launch
