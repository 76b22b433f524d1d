// The install actions: the chosen catalogue row becomes a version folder (vanilla, Forge) or a
// jar in a mods folder (OptiFine, LiteLoader). Every download goes through the port's download
// window; every name taken from a row or an installer archive stays below its folder. Nothing
// lists as installed until it is whole: a version's descriptor is put in place last.
#pragma once
#include <stop_token>
#include <string>
#include <vector>

#include "installer/catalogue.h"
#include "installer/install_port.h"
#include "support/endpoints.h"

namespace orv {
struct 共享状态;
}

namespace orv::installer {

// A value snapshot of what an install reads.
struct 安装环境 {
    std::string 运行目录;
    std::string 游戏目录;  // 运行目录 + "/.minecraft"
    std::string 配置文件;
    support::Endpoints 端点;
    // Give the new version (vanilla, Forge) or the game version of a mod (OptiFine,
    // LiteLoader) its own folder even before the first launch.
    bool 强制隔离 = false;
    // The settings' Java and the player's extra Java folders: installer programs run on it.
    std::string JAVA路径;
    std::vector<std::string> Java目录;
    // The command line's install: the libraries of the new version's chain are completed, as a
    // launch would, and the version checked launchable before it counts as installed.
    bool 补全支持库 = false;
};

安装环境 安装环境_取自(const 共享状态& 状态);

enum class 安装结局 {
    已安装,  // the success message was shown
    已中断,  // a download was aborted: "下载过程出现错误,下载失败!" was shown
    失败,    // another message was shown (missing game version, unpack failure, a failed file)
    已停止,  // the owner asked the worker to stop: nothing more was shown or moved
};

struct 安装结果 {
    安装结局 结局 = 安装结局::失败;
    std::string
        版本;  // the version to launch: the vanilla id, the Forge id, the mod's game version
    std::string 文件;  // OptiFine, LiteLoader: the jar in its mods folder
};

inline constexpr std::string_view 工作目录名 = "orvlanuch_downtemp";
inline constexpr std::string_view 下载失败文本 = "下载过程出现错误,下载失败!";

// ".minecraft/orvlanuch_downtemp": installers and mod jars land here first.
std::string 工作目录(const std::string& 游戏目录);
// Removes the work folder with its contents (what closing the installer window does).
void 删除工作目录(const std::string& 游戏目录);

// The mods folder of game version g: the version's own "mods" when it is isolated, else the
// shared ".minecraft/mods".
std::string mods目录(const 安装环境& 环境, const std::string& 游戏版本);

// Forge names of a row: build V = f1-f3, branch suffix B ("-" + f5, empty for "null") and the
// version id L = f1-forge f3 B.
struct Forge名称 {
    std::string V, B, L;
};
Forge名称 Forge名称_取自(const 版本条目& 条目);

// LiteLoader: the repository folder and the file name part n (SNAPSHOT builds: f1-f2 for
// both; releases: the game version's folder and the build's file).
struct LiteLoader名称 {
    std::string 目录, n;
};
LiteLoader名称 LiteLoader名称_取自(const 版本条目& 条目);

// `加入资源版本`: the installed versions (launch's enumeration) handed to the window's lists.
void 加入资源版本(安装界面& 界面, const std::string& 游戏目录);

// What a row installs, by name: the vanilla id, the Forge version id L, the OptiFine jar's name
// and the LiteLoader jar's name (both without ".jar"), the newer Forge's and NeoForge's version
// ids, and the loader version for Fabric and Quilt (their service names the child version).
std::string 安装名称(目录种类 种类, const 版本条目& 条目);

// `开始下载`: installs the row on the calling thread (the controller's worker), driving the
// buttons, messages and download windows through 界面. 停止 ends it between steps and aborts
// a download under way; afterwards nothing is shown or moved. A version it places lists only
// once the install has succeeded.
安装结果 开始下载(安装界面& 界面, const 安装环境& 环境, 目录种类 种类, const 版本条目& 条目,
                  std::stop_token 停止);

}  // namespace orv::installer
