#include "installer/install_actions.h"

#include <filesystem>
#include <system_error>

#include "download/box.h"
#include "download/mirror_addresses.h"
#include "download/part_file.h"
#include "download/redirect.h"
#include "installer/fabric_quilt.h"
#include "installer/forge_modern.h"
#include "installer/install_steps.h"
#include "installer/launch_ready.h"
#include "launch/descriptor.h"
#include "launch/version_chain.h"
#include "launch/version_list.h"
#include "launch/zip_entry.h"
#include "platform/files.h"
#include "startup/java_runtime.h"
#include "startup/settings.h"
#include "startup/shared_state.h"
#include "support/path_rule.h"
#include "support/visible_text.h"

namespace orv::installer {

namespace fs = std::filesystem;

安装环境 安装环境_取自(const 共享状态& 状态) {
    设置 cfg(状态.配置文件);
    // The settings' Java even where they were not read into the state (the command line's
    // install), else the one on PATH.
    std::string java = 状态.JAVA路径.empty() ? cfg.取(文本键::JAVA路径) : 状态.JAVA路径;
    // The values fill 安装环境 by position, so their order must follow its fields. The false is 强制隔离,
    // which a caller may set afterwards.
    return {状态.运行目录,
            状态.游戏目录,
            状态.配置文件,
            状态.端点,
            false,
            java.empty() ? std::string("java") : java,
            JAVA_用户目录(cfg.取(文本键::Java目录))};
}

std::string 工作目录(const std::string& 游戏目录) {
    return platform::join_path(游戏目录, 工作目录名);
}

// The error_code overload does not throw on a file that cannot be removed; such a failure is
// ignored.
void 删除工作目录(const std::string& 游戏目录) {
    std::error_code ec;
    // remove_all never follows a link: one standing at the name is removed itself.
    fs::remove_all(工作目录(游戏目录), ec);
}

std::string mods目录(const 安装环境& 环境, const std::string& 游戏版本) {
    if (设置(环境.配置文件).版本隔离(游戏版本))
        return launch::版本目录(环境.游戏目录, 游戏版本) + "/mods";
    return 环境.游戏目录 + "/mods";
}

// With f1 "1.7.10", f3 "10.13.4" and f5 "1.7.10", V is "1.7.10-10.13.4", B is "-1.7.10" and L is
// "1.7.10-forge10.13.4-1.7.10". With f5 "null", B is empty and L ends after f3.
Forge名称 Forge名称_取自(const 版本条目& e) {
    Forge名称 n;
    n.V = e.字段n(1) + "-" + e.字段n(3);
    n.B = e.字段n(5) == "null" ? std::string() : "-" + e.字段n(5);
    n.L = e.字段n(1) + "-forge" + e.字段n(3) + n.B;
    return n;
}

// With f1 "1.12.2", a SNAPSHOT row gives "1.12.2-SNAPSHOT" as both folder and file part. Other
// rows take the folder from f1 and the file part from f3.
LiteLoader名称 LiteLoader名称_取自(const 版本条目& e) {
    if (e.字段n(2) == "SNAPSHOT") {
        std::string v = e.字段n(1) + "-" + e.字段n(2);
        return {v, v};
    }
    return {e.字段n(1), e.字段n(3)};
}

void 提示(安装界面& 界面, std::string_view 文本, std::string_view 标题, 信息框图标 图标) {
    界面.信息框(download::询问框(std::string(标题), 图标, std::string(文本), {"确认"}));
}

std::string 原版jar(const 安装环境& 环境, const std::string& 游戏版本) {
    return launch::客户端jar路径(环境.游戏目录, 游戏版本);
}

bool 启用隔离(const 安装环境& 环境, const std::string& 版本) {
    设置 cfg(环境.配置文件);
    // Without a forced isolation and with no version set yet, nothing is written and the caller
    // shows its plain success message.
    if (!环境.强制隔离 && cfg.取(文本键::版本).empty()) return false;
    cfg.置版本隔离(版本, true);
    return true;
}

bool 标记未完成(const 安装环境& 环境, const std::string& 版本) {
    return platform::make_folders(launch::版本目录(环境.游戏目录, 版本)) &&
           platform::write_file_atomic(launch::未完成标记路径(环境.游戏目录, 版本), "");
}

void 标记完成(const 安装环境& 环境, const std::string& 版本) {
    for (const launch::版本描述& d : launch::读版本链(环境.游戏目录, 版本))
        platform::remove_file(launch::未完成标记路径(环境.游戏目录, d.名称));
}

std::optional<std::string> 读取描述文件(const std::string& 路径) {
    std::error_code ec;
    const auto size = fs::file_size(路径, ec);
    if (ec || size > launch::条目内存上限 || !platform::plain_file_exists(路径))
        return std::nullopt;
    return platform::read_file(路径);
}

bool 移动文件(const std::string& 从, const std::string& 到) {
    if (!platform::plain_file_exists(从)) return false;
    std::error_code ec;
    fs::rename(从, 到, ec);
    return !ec;
}

下载结局 下载原版(安装界面& 界面, const 安装环境& 环境, const std::string& id,
                  const std::stop_token& 停止) {
    // Staged below the work folder: a run cut short leaves nothing in ".minecraft/versions".
    const std::string stage = 工作目录(环境.游戏目录) + "/versions/" + id;
    const std::string jar = stage + "/" + id + ".jar", json = stage + "/" + id + ".json";
    platform::remove_file(jar);
    platform::remove_file(json);
    download::下载请求 请求;
    // Both checked at once: a mirror that does not answer costs one check's time-outs.
    请求.下载地址表 = download::取跳转地址表(
        {download::地址_版本核心(id, 环境.端点), download::地址_版本描述(id, 环境.端点)}, 0,
        环境.端点, &界面, download::跳转查询策略(), 停止);
    请求.下载路径表 = {jar, json};
    请求.下载类型 = download::下载种类::安装文件;
    请求.下载名称 = id;
    if (停止.stop_requested() || !界面.打开下载窗口(请求, 停止)) return 下载结局::中断;
    // The core is kept only when it is what the fetched descriptor says it is.
    launch::版本描述 d = launch::解析版本描述(id, 读取描述文件(json).value_or(""));
    bool whole =
        d.已读取 && platform::plain_file_exists(jar) && download::文件相符(jar, d.客户端校验);
    if (whole && !停止.stop_requested()) {
        platform::make_folders(launch::版本目录(环境.游戏目录, id));
        // On the command line an install answers for the chain's libraries too, so the version
        // lists only once they are complete; in the window the launch completes them, and the
        // descriptor put in place last is the whole of it.
        whole = 移动文件(jar, 原版jar(环境, id)) && (!环境.补全支持库 || 标记未完成(环境, id)) &&
                移动文件(json, launch::描述文件路径(环境.游戏目录, id));
    }
    platform::remove_file(jar);
    platform::remove_file(json);
    return whole ? 下载结局::完成 : 下载结局::不完整;
}

void 加入资源版本(安装界面& 界面, const std::string& 游戏目录) {
    界面.置已安装版本(launch::加入版本(游戏目录));
}

// A newer Forge row with f1 "1.20.1" and f2 "47.2.0" gives "1.20.1-forge-47.2.0". 名称可用 tests this
// same text for the newer Forge and NeoForge, and 安装OptiFine builds the jar's file name from it,
// so a change here reaches both.
std::string 安装名称(目录种类 种类, const 版本条目& e) {
    switch (种类) {
        case 目录种类::原版:
            return e.字段n(1);
        case 目录种类::Forge:
            return Forge名称_取自(e).L;
        case 目录种类::OptiFine:
            return "OptiFine_" + e.字段n(1) + "_" + e.字段n(2) + "_" + e.字段n(3);
        case 目录种类::LiteLoader:
            return "liteloader-" + LiteLoader名称_取自(e).n;
        case 目录种类::Forge新版:
            return e.字段n(1) + "-forge-" + e.字段n(2);
        case 目录种类::NeoForge:
            return "neoforge-" + e.字段n(2);
        case 目录种类::Fabric:
        case 目录种类::Quilt:
            return e.字段n(2);
    }
    return {};
}

安装结果 Forge解压失败(安装界面& 界面, const 版本条目& e) {
    Forge名称 n = Forge名称_取自(e);
    提示(界面, n.V + "版本的forge 解压失败\r\n\r\n", "提示 :", 信息框图标::警告);
    return {安装结局::失败, n.L, {}};
}

namespace {

// A row whose names would leave their folders installs nothing.
bool 名称可用(目录种类 种类, const 版本条目& e) {
    // Composed names are tested as well as their fields, because the composed text is what becomes
    // a file or folder name.
    switch (种类) {
        case 目录种类::原版:
            return 安全名称(e.字段n(1));
        case 目录种类::Forge: {
            Forge名称 n = Forge名称_取自(e);
            return 安全名称(e.字段n(1)) && 安全名称(n.V + n.B) && 安全名称(n.L);
        }
        case 目录种类::OptiFine:
            return 安全名称(e.字段n(1)) && 安全名称(e.字段n(2)) && 安全名称(e.字段n(3));
        case 目录种类::LiteLoader: {
            LiteLoader名称 n = LiteLoader名称_取自(e);
            return 安全名称(e.字段n(1)) && 安全名称(n.目录) &&
                   安全名称("liteloader-" + n.n + ".jar");
        }
        case 目录种类::Forge新版:
        case 目录种类::NeoForge:
            return 安全名称(e.字段n(1)) && 安全名称(e.字段n(2)) && 安全名称(安装名称(种类, e));
        case 目录种类::Fabric:
        case 目录种类::Quilt:
            return 可用版本文本(e.字段n(1)) && 可用版本文本(e.字段n(2));
    }
    return false;
}

// The mod kinds need the vanilla jar of their game version.
bool 有原版(安装界面& 界面, const 安装环境& 环境, const std::string& g) {
    if (platform::file_exists(原版jar(环境, g))) return true;
    提示(界面, "请先下载" + g + "版本的Forge后再安装。\r\n\r\n", "提示 :", 信息框图标::警告);
    return false;
}

// A mod jar from the work folder into the mods folder of its game version.
安装结果 放入mods(安装界面& 界面, const 安装环境& 环境, const std::string& g,
                  const std::string& 文件名, const std::string& 成功文本前缀) {
    // Isolation has to be written before mods目录 reads the setting, or the jar would land in the
    // shared mods folder.
    if (环境.强制隔离) 启用隔离(环境, g);
    std::string mods = mods目录(环境, g);
    platform::make_folders(mods);
    std::string target = mods + "/" + 文件名;
    // The download must have been saved in the work folder under exactly 文件名. A file missing under
    // that name is reported as a failed download.
    if (!移动文件(工作目录(环境.游戏目录) + "/" + 文件名, target)) {
        提示(界面, 下载失败文本, "提示 :", 信息框图标::警告);
        return {安装结局::失败, g, {}};
    }
    提示(界面, 成功文本前缀 + "已下载至" + mods + "\r\n\r\n");
    return {安装结局::已安装, g, target};
}

// The download step of the mod kinds, one file into the work folder: false when aborted.
bool 下载Mod(安装界面& 界面, const 安装环境& 环境, std::string 地址, std::string 名称,
             const std::stop_token& 停止) {
    download::下载请求 r;
    r.下载地址表.push_back(std::move(地址));
    // Only a folder is given, no full path, so the saved name is not fixed here.
    r.下载目录 = 工作目录(环境.游戏目录) + "/";
    r.下载类型 = download::下载种类::安装文件;
    r.下载名称 = std::move(名称);
    // The stop is tested first, so no window opens after it.
    return !停止.stop_requested() && 界面.打开下载窗口(r, 停止);
}

安装结果 安装LiteLoader(安装界面& 界面, const 安装环境& 环境, const 版本条目& e,
                        const std::stop_token& 停止) {
    const std::string& g = e.字段n(1);
    // Tested before the download, so a missing game version costs no transfer.
    if (!有原版(界面, 环境, g)) return {安装结局::失败, g, {}};
    界面.置下载标题("下载Liteloader");
    LiteLoader名称 n = LiteLoader名称_取自(e);
    std::string name = "liteloader-" + n.n;
    if (!下载Mod(界面, 环境, download::地址_LiteLoader(n.目录, n.n, 环境.端点), name, 停止))
        return {安装结局::已中断, g, {}};
    if (停止.stop_requested()) return {安装结局::已停止, g, {}};
    return 放入mods(界面, 环境, g, name + ".jar", g + "-" + e.字段n(2) + "版本的Liteloader");
}

安装结果 安装OptiFine(安装界面& 界面, const 安装环境& 环境, const 版本条目& e,
                      const std::stop_token& 停止) {
    const std::string& g = e.字段n(1);
    if (!有原版(界面, 环境, g)) return {安装结局::失败, g, {}};
    界面.置下载标题("下载OptiFine");
    // The catalogue address is first resolved to the one it redirects to. A stop during this
    // lookup is caught in 下载Mod before the window opens.
    std::string address =
        download::取跳转地址(download::地址_OptiFine(g, e.字段n(2), e.字段n(3), 环境.端点), 0,
                             环境.端点, &界面, download::跳转查询策略(), 停止);
    // The window's header names the file (the row gives no other name for it).
    std::string name = 安装名称(目录种类::OptiFine, e);
    if (!下载Mod(界面, 环境, address, name, 停止)) return {安装结局::已中断, g, {}};
    if (停止.stop_requested()) return {安装结局::已停止, g, {}};
    return 放入mods(界面, 环境, g, name + ".jar", name);
}

安装结果 安装原版(安装界面& 界面, const 安装环境& 环境, const std::string& id,
                  const std::stop_token& 停止) {
    界面.置下载标题("下载原版核心");
    下载结局 r = 下载原版(界面, 环境, id, 停止);
    // The order matters: abort and stop return silently, and just an incomplete download shows its
    // message here. 开始下载 later reports an abort, or turns it into 已停止 when a stop caused it.
    if (r == 下载结局::中断) return {安装结局::已中断, id, {}};
    if (停止.stop_requested()) return {安装结局::已停止, id, {}};
    if (r == 下载结局::不完整) {
        提示(界面, 下载失败文本, "提示 :", 信息框图标::警告);
        return {安装结局::失败, id, {}};
    }
    if (启用隔离(环境, id))
        提示(界面, id + "版本下载已完成\r\n并启用了版本隔离\r\n\r\n", "版本隔离已启用 :");
    else
        提示(界面, id + "版本下载已完成\r\n\r\n");
    return {安装结局::已安装, id, {}};
}

安装结果 按种类安装(安装界面& 界面, const 安装环境& 环境, 目录种类 种类, const 版本条目& e,
                    const std::stop_token& 停止) {
    // Control characters in a row are named as such: the path failure below would hide them.
    if (含控制字符(e.文本)) {
        提示(界面, "目录中的版本名不可用（含控制字符）: " + 可见文本(e.文本) + "\r\n\r\n",
             "提示 :", 信息框图标::警告);
        return {安装结局::失败, {}, {}};
    }
    if (!名称可用(种类, e)) {
        if (种类 == 目录种类::Forge) return Forge解压失败(界面, e);
        提示(界面, 下载失败文本, "提示 :", 信息框图标::警告);
        return {安装结局::失败, {}, {}};
    }
    switch (种类) {
        case 目录种类::LiteLoader:
            return 安装LiteLoader(界面, 环境, e, 停止);
        case 目录种类::原版:
            return 安装原版(界面, 环境, e.字段n(1), 停止);
        case 目录种类::Forge:
            界面.置下载标题("下载forge");
            return 下载forge(界面, 环境, e, 停止);
        case 目录种类::OptiFine:
            return 安装OptiFine(界面, 环境, e, 停止);
        case 目录种类::Forge新版:
        case 目录种类::NeoForge:
            return 安装处理器目录行(界面, 环境, 种类, e, 停止);
        case 目录种类::Fabric:
        case 目录种类::Quilt:
            return 安装加载器(界面, 环境, 加载器种类_取自(种类), e.字段n(1), e.字段n(2), 停止);
    }
    return {};
}

// The install has succeeded: on the command line the chain's libraries are completed and the
// version checked first; then it lists.
安装结果 确认可启动(安装界面& 界面, const 安装环境& 环境, 安装结果 r, const std::stop_token& 停止) {
    if (环境.补全支持库) {
        界面.置下载标题("补全支持库");
        if (!补全支持库(界面, 环境, r.版本, 停止)) {
            r.结局 = 安装结局::已中断;
            return r;
        }
        if (停止.stop_requested()) return r;
        if (std::string missing = 启动缺少(环境, r.版本); !missing.empty()) {
            提示(界面, "版本 " + r.版本 + " 还不能启动: " + missing + "\r\n",
                 "提示 :", 信息框图标::警告);
            r.结局 = 安装结局::失败;
            return r;
        }
    }
    标记完成(环境, r.版本);
    return r;
}

}  // namespace

安装结果 开始下载(安装界面& 界面, const 安装环境& 环境, 目录种类 种类, const 版本条目& 条目,
                  std::stop_token 停止) {
    界面.置下载标题("正在下载...");
    安装结果 r = 按种类安装(界面, 环境, 种类, 条目, 停止);
    if (r.结局 == 安装结局::已安装 && !停止.stop_requested())
        r = 确认可启动(界面, 环境, std::move(r), 停止);
    if (停止.stop_requested()) {
        if (r.结局 != 安装结局::已安装) r.结局 = 安装结局::已停止;
        return r;
    }
    if (r.结局 == 安装结局::已中断) 提示(界面, 下载失败文本, "提示 :", 信息框图标::警告);
    界面.置下载标题(空闲标题);
    // A parent version may have arrived even when the install did not finish.
    加入资源版本(界面, 环境.游戏目录);
    界面.置更新可用(true);
    界面.置下载可用(true);
    return r;
}

}  // namespace orv::installer
