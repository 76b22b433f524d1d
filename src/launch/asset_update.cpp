/*
 * Chooses what the asset download works from: an index found through the version's chain is passed
 * on with 0, and without one the user is asked, where only button 1 starts a download (with 1) and
 * another answer gives 读取失败.
 */
#include "launch/asset_update.h"

#include "download/box.h"
#include "launch/version_chain.h"
#include "startup/crash_stack.h"

namespace orv::launch {

download::资源下载结果 下载资源文件(const std::string& 版本, const download::资源下载环境& 环境,
                                    download::下载请求& 请求, download::资源下载界面& 界面,
                                    std::stop_token 停止) {
    ORV_例程("资源下载", "下载资源文件");
    std::vector<std::string> info = 取资源索引(环境.游戏目录, 版本);
    if (!info.empty()) return download::资源下载(info, 0, 环境, 请求, 界面, 停止);
    信息框参数 ask = download::询问框(
        "提示 :", 信息框图标::询问, "无法读取所需资源文件版本,您要下载1.7.2及以下版本通用资源包吗?",
        {"是 ", "否"});
    if (界面.信息框(ask).按钮 == 1) return download::资源下载(info, 1, 环境, 请求, 界面, 停止);
    return download::资源下载结果::读取失败;
}

}  // namespace orv::launch
