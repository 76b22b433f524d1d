// The Java command of a launch as an argument vector: the modern builder for versions with a
// descriptor chain and the fixed one for the legacy game in ".minecraft/bin". Placeholders are
// replaced inside each token, so values with blanks or quotes stay one argument.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "launch/version_chain.h"
#include "support/endpoints.h"

namespace orv::launch {

// JVM options of every launch. The heap-dump path the game's makers give Windows players names
// their Windows programs and is left out here.
inline constexpr std::string_view 固定JVM选项 =
    "-XX:+UseG1GC -XX:-UseAdaptiveSizePolicy -XX:-OmitStackTraceInFastThrow -Xmn128m "
    "-Dfml.ignoreInvalidMinecraftCertificates=true -Dfml.ignorePatchDiscrepancies=true";

// What a descriptor's "${launcher_name}" and "${launcher_version}" stand for.
inline constexpr std::string_view 启动器名称 = "OrvLauncher";
std::string_view 启动器版本();

struct 启动目录 {
    std::string 运行目录;
    std::string 游戏目录;  // the run folder's ".minecraft"
    const support::Endpoints* 端点 = nullptr;
};

struct 启动值 {
    std::string 版本;
    std::string Java路径;
    std::string 玩家名;
    std::string 访问令牌;  // empty becomes "{}"
    std::string 档案标识;  // empty: the offline id of 玩家名
    std::string 用户属性;  // empty becomes "{}"
    std::string 用户类型;  // empty: "Legacy"
    // A Microsoft account's Xbox user id and application id; placeholders left as written
    // when empty.
    std::string xuid, 客户端ID;
    std::string 最大内存;                  // MB
    std::vector<std::string> 额外JVM参数;  // the agent options (if any) and the fixed options
    std::string 原生库目录;                // empty: ".minecraft/natives"
    bool 隔离 = false;                     // the version's own folder is the game folder
    std::string 后置参数;                  // split as a command line, appended last
};

struct 启动命令 {
    std::string 程序;
    std::vector<std::string> 参数;  // without the program
    size_t 主类位置 = 0;  // 参数[主类位置] is the main class, the JVM options before it
    std::string 工作目录;
    std::string appdata;  // the game's "appdata" variable
};

// The fixed options as tokens, with the unified-login agent in front when 统一登录ID is set.
std::vector<std::string> 额外JVM参数(const 启动目录& dirs, std::string_view 统一登录ID = {});

启动命令 构建现代启动命令(const 启动目录& dirs, const 启动值& v);
// The same on a chain already read (v.版本 first), its existence checks counted in `check`.
启动命令 构建现代启动命令(const 启动目录& dirs, const 启动值& v, const 版本链& chain,
                          文件检查器& check);

// The legacy game; 附加参数 is appended when not empty.
启动命令 构建旧版启动命令(const 启动目录& dirs, const std::string& 玩家名,
                          const std::string& 附加参数, const std::string& 最大内存,
                          const std::string& Java路径);

// Replaces every placeholder of the table inside `token`, letters compared without case.
std::string 替换占位符(std::string token,
                       const std::vector<std::pair<std::string, std::string>>& table);

// "-cp" and its longer spellings.
bool 是类路径选项(std::string_view token);

// A process id as the platform's start reports it (decimal text); 0 for anything else.
long 进程号(std::string_view 文本);

}  // namespace orv::launch
