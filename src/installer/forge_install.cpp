// `下载forge`: the parent first when missing, the installer, its unpacking (minizip, every
// entry checked, in place of the unzip program), the universal jar when the installer lacks it,
// then the library jar and the descriptor put in place, the descriptor last.
#include <string>

#include "download/mirror_addresses.h"
#include "installer/forge_modern.h"
#include "installer/install_steps.h"
#include "launch/descriptor.h"
#include "launch/natives_extract.h"
#include "launch/version_list.h"
#include "platform/files.h"

namespace orv::installer {

namespace {

// A download into the work folder through the window: false when aborted or stopped.
bool 下载到工作目录(安装界面& 界面, download::下载请求& 请求, const std::stop_token& 停止) {
    return !停止.stop_requested() && 界面.打开下载窗口(请求, 停止);
}

}  // namespace

安装结果 下载forge(安装界面& 界面, const 安装环境& 环境, const 版本条目& e,
                   const std::stop_token& 停止) {
    const Forge名称 n = Forge名称_取自(e);
    const std::string vb = n.V + n.B;
    const std::string work = 工作目录(环境.游戏目录);
    const std::string installer = work + "/forge-" + vb + "-installer.jar";
    const std::string universal = work + "/forge-" + vb + "-universal.jar";
    const std::string version_json = work + "/version.json";
    安装结果 aborted{安装结局::已中断, n.L, {}};

    if (!platform::file_exists(原版jar(环境, e.字段n(1))) &&
        下载原版(界面, 环境, e.字段n(1), 停止) == 下载结局::中断)
        return aborted;

    download::下载请求 请求;
    请求.下载地址表.push_back(download::地址_Forge安装器(vb, 环境.端点));
    请求.下载目录 = work + "/";
    请求.下载类型 = download::下载种类::安装文件;
    请求.下载名称 = "forge " + vb;
    if (!下载到工作目录(界面, 请求, 停止)) return aborted;
    // Newer builds install through their processors; the old layout is unpacked as before. A
    // profile that cannot be read (too large, too deep) ends the install before anything is
    // unpacked.
    安装配置 profile = 读取安装配置(installer);
    if (profile.有处理器()) return 安装处理器版本(界面, 环境, installer, "forge " + vb, 停止);
    if (profile.状态 == 安装配置::读取::不可读) {
        提示(界面, "forge " + vb + " 安装失败:\r\n" + profile.错误 + "\r\n",
             "提示 :", 信息框图标::警告);
        return {安装结局::失败, n.L, {}};
    }

    界面.置下载标题("解压中,请稍等");
    // A descriptor left by an earlier build must not pass for this one's.
    platform::remove_file(version_json);
    launch::解压到目录(installer, work);
    if (!platform::file_exists(universal)) {
        if (停止.stop_requested()) return aborted;
        界面.置下载标题("下载forge");
        请求.下载地址表.push_back(download::地址_Forge通用包(vb, 环境.端点));
        请求.失败表.clear();  // the installer's failure is told already
        if (!下载到工作目录(界面, 请求, 停止)) return aborted;
    }
    if (停止.stop_requested()) return aborted;
    界面.置下载标题("解压中,请稍等");
    launch::解压到目录(universal, work);
    if (停止.stop_requested()) return aborted;

    const std::string version_folder = launch::版本目录(环境.游戏目录, n.L);
    const std::string library_folder = 环境.游戏目录 + "/libraries/net/minecraftforge/forge/" + vb;
    platform::make_folders(version_folder);
    platform::make_folders(library_folder);
    // Only a readable descriptor is put in place: anything else would list as a version that
    // cannot start.
    auto text = 读取描述文件(version_json);
    if (!text || !launch::解析版本描述(n.L, *text).已读取) {
        return Forge解压失败(界面, e);
    }
    移动文件(universal, library_folder + "/forge-" + vb + ".jar");
    if (!标记未完成(环境, n.L) ||
        !移动文件(version_json, launch::描述文件路径(环境.游戏目录, n.L))) {
        platform::remove_file(version_json);
        return Forge解压失败(界面, e);
    }
    if (启用隔离(环境, n.L))
        提示(界面, n.V + "版本的forge已下载完成\r\n并启用了版本隔离\r\n\r\n\r\n\r\n",
             "版本隔离已启用 :");
    else
        提示(界面, n.V + "版本的forge已下载完成\r\n\r\n");
    return {安装结局::已安装, n.L, {}};
}

}  // namespace orv::installer
