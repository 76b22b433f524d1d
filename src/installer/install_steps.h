// Steps the install actions share: the message boxes, the vanilla download (also the parent of
// a Forge build), moving a file into place, and the vanilla jar test.
#pragma once
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "installer/install_actions.h"

namespace orv::installer {

// A message box titled 标题 with the one button "确认".
void 提示(安装界面& 界面, std::string_view 文本,
          std::string_view 标题 = "提示 :", 信息框图标 图标 = 信息框图标::信息);

// ".minecraft/versions/g/g.jar"
std::string 原版jar(const 安装环境& 环境, const std::string& 游戏版本);

// Writes "假" under the new version's key when isolation is due: after the first launch (the
// setting "版本" is set) or when asked for. True when it did.
bool 启用隔离(const 安装环境& 环境, const std::string& 版本);

// Renames a file over its target (same file system). False when the source is missing or the
// rename failed.
bool 移动文件(const std::string& 从, const std::string& 到);

// Before a descriptor is put in place: the version is marked as not yet launchable, so it
// does not list. False when the marker cannot be written.
bool 标记未完成(const 安装环境& 环境, const std::string& 版本);
// The install is whole: the markers of the version and of every parent in its chain removed.
void 标记完成(const 安装环境& 环境, const std::string& 版本);

// A descriptor the install fetched or unpacked, read whole only when it is a plain file no
// larger than an archive entry may be in memory (launch::条目内存上限).
std::optional<std::string> 读取描述文件(const std::string& 路径);

enum class 下载结局 { 完成, 中断, 不完整 };

// `下载原版`: the client jar and descriptor of game version id, fetched into the work folder,
// checked against each other, and put in place jar first and descriptor last.
下载结局 下载原版(安装界面& 界面, const 安装环境& 环境, const std::string& id,
                  const std::stop_token& 停止);

// The Forge unpack-failure message; the failed result.
安装结果 Forge解压失败(安装界面& 界面, const 版本条目& 条目);

// `下载forge`.
安装结果 下载forge(安装界面& 界面, const 安装环境& 环境, const 版本条目& 条目,
                   const std::stop_token& 停止);

}  // namespace orv::installer
