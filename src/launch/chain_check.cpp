/*
 * Tests a chain for what would keep it from starting and returns the first message found. The
 * order matters: the empty chain is ruled out before front() is used, and the main class is looked
 * for after the descriptors have been judged.
 */
#include "launch/chain_check.h"

#include "launch/version_list.h"
#include "platform/files.h"

namespace orv::launch {

namespace {

// Java's class path and library path are ':'-separated lists on this system and have no way
// to quote one.
std::string 冒号错误(const 启动目录& dirs, const 版本链& chain) {
    if (dirs.运行目录.find(':') != std::string::npos) {
        return "游戏路径中含有字符 \":\"，Java 的类路径无法包含它，请把启动器移到路径不含 \":\" "
               "的文件夹: " +
               dirs.运行目录;
    }
    for (const 版本描述& d : chain) {
        for (const std::string* name : {&d.名称, &d.jar}) {
            if (name->find(':') == std::string::npos) continue;
            return "版本名称中含有字符 \":\"，Java 的类路径无法包含它，请重命名该版本: " + *name;
        }
    }
    return {};
}

bool 不存在(const std::string& path) {
    return !platform::file_exists(path) && !platform::folder_exists(path);
}

}  // namespace

std::string 版本链错误(const 启动目录& dirs, const std::string& 版本, const 版本链& chain,
                       bool 父版本可缺) {
    if (chain.empty()) return "版本不存在: " + 版本;
    if (std::string e = 冒号错误(dirs, chain); !e.empty()) return e;
    bool complete = true;
    for (const 版本描述& d : chain) {
        if (d.已读取) continue;
        std::string path = 描述文件路径(dirs.游戏目录, d.名称);
        // The front is the version itself and gets no exemption; comparing addresses works because
        // the loop binds by reference. A parent's path that exists but gave no readable descriptor
        // is still an error.
        if (父版本可缺 && &d != &chain.front() && 不存在(path)) {
            complete = false;
            continue;
        }
        return "无法读取版本描述文件: " + path;
    }
    if (complete && 链主类(chain).empty()) return "版本描述文件中没有主类(mainClass): " + 版本;
    return {};
}

}  // namespace orv::launch
