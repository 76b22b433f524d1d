#include "launch/pre_launch_check.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "download/asset_download.h"
#include "download/mirror_addresses.h"
#include "download/mirror_rules.h"
#include "download/part_file.h"
#include "launch/libraries.h"
#include "launch/version_chain.h"
#include "launch/version_list.h"
#include "platform/files.h"
#include "platform/memory_trim.h"
#include "startup/crash_stack.h"
#include "support/path_rule.h"

namespace orv::launch {

namespace {

信息框参数 资源丢失提问() {
    信息框参数 p;
    p.标题 = "缺少资源文件 :";
    p.图标 = 信息框图标::询问;
    p.文本 = "资源文件丢失,是否需要下载?";
    p.按钮 = {"是 ", "否"};
    p.倒计时秒 = 5;
    p.默认按钮 = 1;  // unanswered, the assets are fetched: without them the game has no sound
    return p;
}

信息框参数 旧格式资源提示() {
    信息框参数 p;
    p.标题 = "提示 :";
    p.图标 = 信息框图标::警告;
    p.文本 =
        "资源文件丢失，由于您的核心格式较旧，无法自动补全资源文件。建议您在本启动器内下载游戏核心!";
    p.按钮 = {"确定"};
    return p;
}

void 检查资源索引(启动界面& 界面, const 检查环境& 环境, const std::stop_token& 停止) {
    ORV_例程("文件检查", "检查资源索引");
    auto info = 取资源索引(环境.游戏目录, 环境.当前版本);
    if (info.size() < 2) return;
    bool old = info[0] == "old";
    const std::string& name = old ? info[1] : info[0];
    if (!安全名称(name)) return;
    std::string index = 环境.游戏目录 + "/assets/indexes/" + name + ".json";
    if (platform::file_exists(index)) {
        // Objects a download cut short left missing are offered like a missing index. The old
        // format keeps its check of the index alone: the launch never fetches its assets.
        if (old || !download::检查资源对象(info, {环境.游戏目录, 环境.端点}).缺少) return;
    }
    if (old) {
        界面.信息框(旧格式资源提示());
    } else if (界面.信息框(资源丢失提问()).按钮 == 1 && !停止.stop_requested()) {
        界面.置进度("下载资源文件");
        if (环境.资源下载) 环境.资源下载(info);
    }
    platform::trim_working_set();
}

void 复位主窗口(启动界面& 界面, std::string_view 按钮标题) {
    界面.置启动按钮(按钮标题, true);
    界面.显示进度(false);
}

// A file the chain names twice (a loader and its game list the same library) is fetched once:
// two transfers to one path would write over each other.
void 追加缺少(支持库检查& r, std::string_view entry, const download::文件校验& check) {
    auto item = 支持库下载项_取自(entry, check);
    if (!item) return;
    bool queued = std::any_of(r.缺少.begin(), r.缺少.end(),
                              [&](const 支持库下载项& q) { return q.路径 == item->路径; });
    if (!queued) r.缺少.push_back(std::move(*item));
}

// One pass over the parent core: false when the user aborted or the stop was requested.
bool 下载原版核心(启动界面& 界面, const 检查环境& 环境, const std::string& id,
                  std::stop_token 停止) {
    download::下载请求 请求;
    界面.置进度("下载支持库");
    请求.下载类型 = download::下载种类::原版核心;
    请求.下载名称 = id;
    请求.下载目录 = 版本目录(环境.游戏目录, id) + "/";
    界面.打开下载窗口(请求, 停止);
    // The core arrives under the last segment of its address, and takes the jar's name only
    // when it matches what the fetched descriptor says of it (an HTML page is no core).
    std::string folder = 版本目录(环境.游戏目录, id);
    std::string fetched = folder + "/client.jar";
    std::string jar = 客户端jar路径(环境.游戏目录, id);
    版本描述 core = 读版本描述(环境.游戏目录, id);
    if (platform::file_exists(fetched)) {
        if (core.已读取 && download::文件相符(fetched, core.客户端校验))
            std::rename(fetched.c_str(), jar.c_str());
        else
            std::remove(fetched.c_str());
    }
    // The descriptor alone would pass the next check and start a game without its core: a
    // descriptor this pass fetched without its jar, or that is no descriptor, goes again, so
    // the next pass retries both.
    if (!core.已读取 || !platform::file_exists(jar))
        std::remove(描述文件路径(环境.游戏目录, id).c_str());
    return !请求.下载中断;
}

信息框参数 原版核心失败提示(const std::string& id) {
    信息框参数 p;
    p.标题 = "提示 :";
    p.图标 = 信息框图标::警告;
    p.文本 = "启动所需原版核心 " + id + " 下载失败，请检查网络连接后重新启动。";
    p.按钮 = {"确认"};
    return p;
}

// The client jar the launch will run from, checked like a library: present, and of the size
// its descriptor gives. Its own address when the descriptor names one, else the mirror's core.
void 检查客户端jar(支持库检查& r, const 版本链& chain, const std::string& 游戏目录,
                   const support::Endpoints& 端点, 文件检查器& check) {
    // The legacy game and an unreadable version have no client jar of this kind.
    if (chain.empty() || !chain.front().已读取) return;
    std::string jar = 链客户端jar(chain, 游戏目录, check);
    auto in_chain =
        std::find_if(chain.begin(), chain.end(), [&](const 版本描述& d) { return d.名称 == jar; });
    版本描述 d = in_chain != chain.end() ? *in_chain : 读版本描述(游戏目录, jar);
    std::string path = 客户端jar路径(游戏目录, jar);
    if (check.存在(path, d.客户端校验)) return;
    std::string address = d.客户端地址.empty()
                              ? download::地址_版本核心(d.id.empty() ? jar : d.id, 端点)
                              : download::规则_库地址(d.客户端地址, 端点);
    r.缺少.push_back({std::move(address), std::move(path), d.客户端校验});
}

}  // namespace

支持库检查 检查支持库(const std::string& 游戏目录, const support::Endpoints& 端点,
                      std::string 版本) {
    支持库检查 r;
    库环境 env = 默认库环境(游戏目录, 端点);
    文件检查器 check;
    // The chain must outlive the loop: the native list points into it.
    版本链 chain = 读版本链(游戏目录, 版本);
    for (const 库条目* e : 原生库列表(chain))
        追加缺少(r, 原生库文件(*e, false, env, check), 原生库校验(*e, env));
    std::set<std::string> visited;
    for (;;) {
        visited.insert(版本);
        版本描述 d = 读版本描述(游戏目录, 版本);
        for (const 库条目* e : 类路径库列表(d))
            追加缺少(r, 库文件(*e, false, env, check), 库校验(*e));
        std::string parent = d.继承;
        // A parent naming itself, an unsafe name or a cycle ends the walk.
        if (parent == 版本 || !安全名称(parent) || visited.count(parent)) parent.clear();
        版本 = parent;
        if (!版本.empty() && !platform::file_exists(描述文件路径(游戏目录, 版本))) {
            r.结果 = 支持库检查结果::缺少父版本;
            r.缺少父版本 = 版本;
            r.缺少.clear();
            return r;
        }
        if (版本.empty()) {
            检查客户端jar(r, chain, 游戏目录, 端点, check);
            r.结果 = r.缺少.empty() ? 支持库检查结果::完整 : 支持库检查结果::缺少支持库;
            return r;
        }
    }
}

std::optional<支持库下载项> 支持库下载项_取自(std::string_view 条目,
                                              const download::文件校验& 校验) {
    auto bar = 条目.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    return 支持库下载项{std::string(条目.substr(0, bar)), std::string(条目.substr(bar + 1)), 校验};
}

void 填入支持库下载(const std::vector<支持库下载项>& 缺少, const support::Endpoints& 端点,
                    download::下载请求& 请求) {
    for (const 支持库下载项& item : 缺少) {
        std::string address = item.地址;
        if (address == "NULL") {
            address = download::地址_Forge缺失库(item.路径, 端点);
            if (address.empty()) continue;  // no address follows from the path
        }
        请求.下载地址表.push_back(std::move(address));
        请求.下载路径表.push_back(item.路径);
        请求.校验表.push_back(item.校验);
    }
}

bool 检查文件(启动界面& 界面, const 检查环境& 环境, std::stop_token 停止) {
    ORV_例程("文件检查", "检查文件");
    std::string failing_parent;
    int passes = 0;
    for (;;) {
        if (停止.stop_requested()) return false;
        界面.置进度("检查资源文件");
        检查资源索引(界面, 环境, 停止);
        platform::trim_working_set();
        if (停止.stop_requested()) return false;
        界面.置进度("检查支持库");
        支持库检查 r = 检查支持库(环境.游戏目录, 环境.端点, 环境.当前版本);
        if (r.结果 == 支持库检查结果::缺少父版本) {
            const std::string& id = r.缺少父版本;
            passes = id == failing_parent ? passes + 1 : 1;
            failing_parent = id;
            if (passes > 环境.原版核心最多尝试) {
                界面.信息框(原版核心失败提示(id));
                复位主窗口(界面, "重新启动");
                return false;
            }
            if (!下载原版核心(界面, 环境, id, 停止)) {
                if (停止.stop_requested()) return false;
                复位主窗口(界面, "启动游戏");
                return false;
            }
            界面.刷新版本列表();
            continue;  // the whole check again, now with the parent in place
        }
        if (r.结果 == 支持库检查结果::缺少支持库) {
            download::下载请求 请求;
            请求.下载类型 = download::下载种类::支持库;
            界面.置进度("下载支持库");
            填入支持库下载(r.缺少, 环境.端点, 请求);
            界面.打开下载窗口(请求, 停止);
            if (停止.stop_requested()) return false;
            if (请求.下载中断) {
                复位主窗口(界面, "启动游戏");
                platform::trim_working_set();
                return false;
            }
        }
        return true;
    }
}

}  // namespace orv::launch
