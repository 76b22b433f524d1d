// Installers of the newer layout (an "install_profile.json" with processors): the profile's
// libraries are fetched and checked, its data files taken from the installer, its client-side
// processors run in order on the chosen Java, their outputs checked by SHA-1, and the version
// descriptor written last. Every path the profile names stays below the game or work folder.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "installer/install_actions.h"

namespace orv::installer {

// "group:artifact:version[:classifier][@ext]" as a path below the libraries folder; nothing
// when a part is empty or would leave its folder.
std::optional<std::string> maven路径(std::string_view 坐标);

// The "Main-Class" of a jar manifest's text; empty when it names none.
std::string 清单主类(std::string_view 清单);

// The installer's "install_profile.json": none, a JSON object, or one that cannot be read (too
// large, nested too deep, not an object), with the reason.
struct 安装配置 {
    enum class 读取 { 无, 可读, 不可读 };
    读取 状态 = 读取::无;
    nlohmann::ordered_json 文档;
    std::string 错误;
    bool 有处理器() const;  // readable and listing processors
};
安装配置 读取安装配置(const std::string& 安装器);

// Installs from a downloaded installer of that layout. 名称 names the build in messages.
安装结果 安装处理器版本(安装界面& 界面, const 安装环境& 环境, const std::string& 安装器,
                        const std::string& 名称, const std::stop_token& 停止);

// A row of the newer Forge or the NeoForge catalogue: its installer fetched into the work
// folder and installed as above (an installer without processors is refused).
安装结果 安装处理器目录行(安装界面& 界面, const 安装环境& 环境, 目录种类 种类, const 版本条目& 条目,
                          const std::stop_token& 停止);

}  // namespace orv::installer
