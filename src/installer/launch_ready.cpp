/*
 * Tells whether an installed version has what a launch needs, and fetches missing libraries. 启动缺少
 * returns the first problem as text, going from the version chain to the game jar to the
 * libraries; an empty text means none was found. 补全支持库 repeats the library check and downloads
 * what it lists.
 */
#include "installer/launch_ready.h"

#include "launch/chain_check.h"
#include "launch/pre_launch_check.h"
#include "launch/version_chain.h"
#include "launch/version_list.h"
#include "platform/files.h"

namespace orv::installer {

std::string 启动缺少(const 安装环境& 环境, const std::string& 版本) {
    launch::版本链 chain = launch::读版本链(环境.游戏目录, 版本);
    launch::启动目录 dirs{环境.运行目录, 环境.游戏目录, &环境.端点};
    if (std::string e = launch::版本链错误(dirs, 版本, chain, false); !e.empty()) return e;
    launch::文件检查器 check;
    launch::合并描述 merged = launch::合并版本链(chain, 环境.游戏目录, check);
    // When the merged chain names no jar, the version's own path serves just for the message; the
    // next line refuses that case even if the file exists.
    std::string jar = launch::客户端jar路径(环境.游戏目录, merged.jar.empty() ? 版本 : merged.jar);
    if (merged.jar.empty() || !platform::file_exists(jar)) return "缺少游戏核心: " + jar;
    launch::支持库检查 libs = launch::检查支持库(环境.游戏目录, 环境.端点, 版本);
    if (libs.结果 == launch::支持库检查结果::缺少父版本) return "缺少父版本: " + libs.缺少父版本;
    if (libs.结果 == launch::支持库检查结果::缺少支持库)
        return "缺少 " + std::to_string(libs.缺少.size()) +
               " 个支持库文件，第一个: " + libs.缺少.front().路径;
    return {};
}

bool 补全支持库(download::下载窗口入口& 窗口, const 安装环境& 环境, const std::string& 版本,
                std::stop_token 停止) {
    launch::支持库检查 libs = launch::检查支持库(环境.游戏目录, 环境.端点, 版本);
    // A missing parent version also gives true here, so true does not prove the version complete;
    // 启动缺少 reports that case.
    if (libs.结果 != launch::支持库检查结果::缺少支持库) return true;
    download::下载请求 请求;
    请求.下载类型 = download::下载种类::支持库;
    launch::填入支持库下载(libs.缺少, 环境.端点, 请求);
    if (请求.下载地址表.empty()) return true;
    return 窗口.打开下载窗口(请求, std::move(停止));
}

}  // namespace orv::installer
