/*
 * Splits a launch command at its main class: what stands before it stays on the child's command
 * line, the rest is framed as text for its standard input. 启动 gets both halves from 经启动辅助 and
 * passes them to the platform's process start. The lookup and its failure message share one list
 * of places, so the message names exactly the paths that were tried. 隐去秘密 changes its own copy of
 * the arguments.
 */
#include "launch/launch_stub.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/process.h"
#include "startup/crash_stack.h"

namespace orv::launch {

// The length ahead of the bytes lets a string contain newlines itself: {"a", "bc"} becomes
// "2\n1\na\n2\nbc\n".
std::string 参数帧(const std::vector<std::string>& 文本) {
    std::string out = std::to_string(文本.size()) + "\n";
    for (const std::string& t : 文本) out += std::to_string(t.size()) + "\n" + t + "\n";
    return out;
}

辅助启动 经启动辅助(const 启动命令& c, const std::string& 辅助jar) {
    辅助启动 s{c.程序, {}, {}, c.工作目录, c.appdata};
    // Clamped so that the iterator ranges below stay valid when the index lies past the arguments;
    // the framed list is then empty.
    size_t main = std::min(c.主类位置, c.参数.size());
    s.参数.assign(c.参数.begin(), c.参数.begin() + static_cast<std::ptrdiff_t>(main));
    bool placed = false;
    for (size_t i = 0; i + 1 < s.参数.size() && !placed; ++i) {
        if (!是类路径选项(s.参数[i])) continue;
        s.参数[i + 1] = 辅助jar + ":" + s.参数[i + 1];
        placed = true;
    }
    if (!placed) s.参数.insert(s.参数.end(), {"-cp", 辅助jar});
    s.参数.emplace_back(启动辅助主类);
    s.标准输入 = 参数帧({c.参数.begin() + static_cast<std::ptrdiff_t>(main), c.参数.end()});
    return s;
}

std::vector<std::string> 启动辅助位置() {
    std::string here = platform::executable_folder();
    std::string name(启动辅助文件名);
    return {
        here + "/" + name,
        platform::parent_folder(here) + "/" ORV_LAUNCH_STUB_DATA_DIR "/" + name,
        ORV_LAUNCH_STUB_BUILD_JAR,
    };
}

std::string 查找启动辅助() {
    for (const std::string& path : 启动辅助位置())
        if (platform::file_exists(path)) return path;
    return {};
}

std::string 缺少启动辅助提示() {
    auto places = 启动辅助位置();
    std::string text = "找不到启动辅助程序 " + std::string(启动辅助文件名) + "（查找了 ";
    for (size_t i = 0; i < places.size(); ++i) text += (i ? "、" : "") + places[i];
    return text +
           "），游戏未启动：没有它，登录令牌会出现在本机其他用户都能看到的命令行里。请重新安装 "
           "OrvLauncher。";
}

long 启动(const 启动命令& c, const std::string& 辅助jar) {
    ORV_例程("启动命令", "启动");
    辅助启动 s = 经启动辅助(c, 辅助jar);
    platform::进程参数 p;
    p.程序 = s.程序;
    p.参数 = std::move(s.参数);
    p.工作目录 = s.工作目录;
    p.环境 = {{"appdata", s.appdata}};
    p.标准输入 = std::move(s.标准输入);
    return 进程号(platform::进程_启动(p));
}

std::vector<std::string> 隐去秘密(std::vector<std::string> 参数,
                                  const std::vector<std::string>& 秘密) {
    constexpr std::string_view mask = "********";
    for (const std::string& secret : 秘密) {
        // An empty string is found at every position, so the loop below would insert masks without
        // end.
        if (secret.empty()) continue;
        for (std::string& a : 参数) {
            for (auto at = a.find(secret); at != std::string::npos;
                 at = a.find(secret, at + mask.size()))
                a.replace(at, secret.size(), mask);
        }
    }
    return 参数;
}

}  // namespace orv::launch
