#include "launch/launch_thread.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "auth/unified_login.h"
#include "auth/yggdrasil.h"
#include "download/asset_download.h"
#include "launch/chain_check.h"
#include "launch/debug_script.h"
#include "launch/game_start.h"
#include "launch/launch_plan.h"
#include "launch/launcher_profiles.h"
#include "launch/natives_extract.h"
#include "launch/pre_launch_check.h"
#include "launch/version_chain.h"
#include "launch/version_list.h"
#include "platform/files.h"
#include "platform/java_program_names.h"
#include "platform/memory_trim.h"
#include "startup/java_runtime.h"
#include "startup/server_binding.h"
#include "startup/settings.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/ascii.h"

namespace orv::launch {

namespace {

// The values the command line takes from the account.
struct 账户值 {
    std::string 玩家名, 访问令牌, 档案标识, 用户属性;
    std::vector<std::string> 前置JVM参数;  // the unified-login agent
};

void 失败结束(启动界面& 界面) {
    界面.置启动按钮("重新启动", true);
    界面.显示进度(false);
}

// The asset download's window and questions go through the launch port.
class 资源下载适配 final : public download::资源下载界面 {
  public:
    explicit 资源下载适配(启动界面& 界面) : 界面_(界面) {}
    信息框结果 信息框(const 信息框参数& p) override { return 界面_.信息框(p); }
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override {
        return 界面_.打开下载窗口(请求, std::move(停止));
    }

  private:
    启动界面& 界面_;
};

// The token check's progress, messages and reset go through the launch port.
class 令牌检查适配 final : public auth::令牌检查界面 {
  public:
    explicit 令牌检查适配(启动界面& 界面) : 界面_(界面) {}
    信息框结果 信息框(const 信息框参数& p) override { return 界面_.信息框(p); }
    void 置进度(std::string_view t) override { 界面_.置进度(t); }
    void 重新登录() override {
        界面_.置启动按钮("重新启动", true);
        界面_.显示进度(false);
        界面_.打开设置窗口();
    }

  private:
    启动界面& 界面_;
};

检查环境 检查环境_取自(启动界面& 界面, const 共享状态& 状态) {
    检查环境 env;
    env.运行目录 = 状态.运行目录;
    env.当前版本 = 状态.当前版本;
    env.端点 = 状态.端点;
    env.资源下载 = [&界面, &状态](const std::vector<std::string>& info) {
        资源下载适配 port(界面);
        download::资源下载环境 asset_env{状态.游戏目录, 状态.端点};
        download::下载请求 请求;
        download::资源下载(info, 0, asset_env, 请求, port, {});
    };
    return env;
}

void 准备原生库(启动界面& 界面, const 共享状态& 状态, const 版本链& chain) {
    界面.置进度("检查native");
    库环境 env = 默认库环境(状态.游戏目录, 状态.端点);
    界面.置进度("解压native");
    // Failures are not reported: the game then fails in its own way and the monitor says so.
    解压原生库(chain, env, 状态.游戏目录 + "/natives");
    platform::trim_working_set();
    写启动器配置(状态.游戏目录);
}

信息框参数 警告框(std::string 标题, std::string 文本) {
    信息框参数 p;
    p.标题 = std::move(标题);
    p.图标 = 信息框图标::警告;
    p.文本 = std::move(文本);
    p.按钮 = {"确认"};
    return p;
}

// The chain as it stands, or nothing after its message and the failure ending: a damaged
// descriptor or a missing main class never reaches Java.
std::optional<版本链> 可启动版本链(启动界面& 界面, const 共享状态& 状态, bool 父版本可缺) {
    启动目录 dirs{状态.运行目录, 状态.游戏目录, &状态.端点};
    版本链 chain = 读版本链(状态.游戏目录, 状态.当前版本);
    std::string error = 版本链错误(dirs, 状态.当前版本, chain, 父版本可缺);
    if (error.empty()) return chain;
    界面.信息框(警告框("提示 :", error));
    失败结束(界面);
    return std::nullopt;
}

// Official account: the profile to play with, or nothing after the failure message.
std::optional<账户值> 正版登录(启动界面& 界面, const 共享状态& 状态) {
    if (auto message = 正版登录_服务器不符(设置(状态.配置文件), 状态.端点)) {
        界面.信息框(警告框("正版登录 :", *message + "\r\n\r\n"));
        return std::nullopt;
    }
    界面.置进度("联系登录服务器");
    auth::角色档案表 档案;
    std::string message =
        auth::认证_登录(auth::认证选项_取自(状态), 状态.玩家名字, 状态.正版密码, 档案);
    if (!auth::档案_可用(档案)) {
        界面.置进度("登录失败");
        界面.信息框(警告框("正版登录 :", message + "\r\n\r\n"));
        return std::nullopt;
    }
    return 账户值{档案[0].名称, 档案[0].访问令牌, 档案[0].标识, 档案[0].附加, {}};
}

游戏启动参数 启动参数(const 共享状态& 状态, const 账户值& 账户, bool 隔离,
                      const std::string& 后置) {
    游戏启动参数 p;
    p.版本 = 状态.当前版本;
    p.Java路径 = 状态.JAVA路径;
    p.玩家名 = 账户.玩家名;
    p.访问令牌 = 账户.访问令牌;
    p.档案标识 = 账户.档案标识;
    p.用户属性 = 账户.用户属性;
    p.最大内存 = 状态.最大内存;
    p.前置JVM参数 = 账户.前置JVM参数;
    p.隔离 = 隔离;
    p.后置参数 = 后置;
    return p;
}

启动结果 监视(启动界面& 界面, const 共享状态& 状态, const 启动选项& 选项);

// Step 11: the debug script or the game itself, then the monitor.
启动结果 开始(启动界面& 界面, 共享状态& 状态, const 启动选项& 选项, const 账户值& 账户, bool 隔离,
              const std::string& 后置) {
    游戏命令 命令 = 构建游戏命令(状态, 启动参数(状态, 账户, 隔离, 后置));
    if (选项.调试模式) {
        界面.置进度("输出调试BAT");
        调试启动命令 script{命令.程序, 命令.参数, 命令.工作目录, 命令.appdata};
        std::string path = 写调试脚本(状态.运行目录, script);
        if (!path.empty()) 运行调试脚本(path, 状态.运行目录);
    } else {
        界面.置进度("打开游戏窗口");
        状态.游戏进程ID = 启动游戏进程(命令);
    }
    return 监视(界面, 状态, 选项);
}

bool 检查Java版本(启动界面& 界面, const 共享状态& 状态) {
    if (JAVA_检查版本(状态.JAVA信息[1])) return true;
    信息框参数 p;
    p.标题 = "JAVA版本过低 :";
    p.图标 = 信息框图标::询问;
    p.文本 = "您的JAVA版本过低，请更新JAVA，是否需要打开JAVA下载地址？\r\n\r\n";
    p.按钮 = {"是 ", "否"};
    // The Java download page rather than the mirror's installer: that one is a Windows
    // program, of no use to a player here.
    if (界面.信息框(p).按钮 == 1) 界面.打开文件(状态.端点.java_page);
    return false;
}

启动结果 监视(启动界面& 界面, const 共享状态& 状态, const 启动选项& 选项) {
    监视设置 设置;
    设置.运行目录 = 状态.运行目录;
    设置.配置文件 = 状态.配置文件;
    设置.当前版本 = 状态.当前版本;
    设置.游戏进程ID = 状态.游戏进程ID;
    设置.调试模式 = 选项.调试模式;
    设置.轮询间隔 = 选项.轮询间隔;
    return {启动结局::游戏已结束, 启动提示(界面, 设置)};
}

// The legacy game in ".minecraft/bin": no natives, no launcher_profiles.json. Its process id
// is kept like any other game's, so the monitor watches this game rather than the last one.
启动结果 旧版启动(启动界面& 界面, 共享状态& 状态, const 启动选项& 选项) {
    std::string name = 状态.玩家名字, session;
    if (状态.是否正版登陆) {
        auto 账户 = 正版登录(界面, 状态);
        if (!账户) {
            失败结束(界面);
            return {启动结局::失败, {}};
        }
        // The old client takes the player name and the session as its two arguments.
        name = 账户->玩家名;
        session = 账户->访问令牌;
    }
    界面.置进度("打开游戏窗口");
    状态.游戏进程ID = 启动游戏进程(构建旧版命令(状态, name, session));
    return 监视(界面, 状态, 选项);
}

}  // namespace

std::string 切换Java程序(const std::string& JAVA路径, bool 调试模式) {
    std::string path = JAVA_本机程序(JAVA路径);
    auto names = platform::java_program_names();
    std::string_view from = 调试模式 ? names.windowed : names.console;
    std::string_view to = 调试模式 ? names.console : names.windowed;
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = path.substr(folder.size());
    if (!ascii_equal_ignoring_case(name, from)) return path;
    return folder + std::string(to);
}

bool 按钮_启动(启动界面& 界面, const std::string& 选中版本) {
    // The box is modal, so the button needs no disabling meanwhile; its caption stays what it
    // was ("重新启动" after a failed launch), as the player last saw it.
    if (选中版本.empty()) {
        界面.信息框(警告框("提示 :", "未读取到游戏,您可以点击下载游戏按钮下载。"));
        return false;
    }
    界面.置启动按钮("正在启动", false);
    界面.置进度("正在准备启动");
    界面.显示进度(true);
    return true;
}

启动结果 启动游戏线程(启动界面& 界面, const 启动选项& 选项) {
    共享状态& 状态 = 全局状态();
    界面.置进度("正在读取设置");
    状态.当前版本 = 选项.版本;
    写配置(状态.配置文件, 节_启动器, "版本", 状态.当前版本);
    std::string 后置 = 读后置参数(状态.配置文件);
    状态.JAVA路径 = 切换Java程序(状态.JAVA路径, 选项.调试模式);
    bool 隔离 = 读配置(状态.配置文件, 节_启动器, 状态.当前版本) == 假;

    bool 旧版 = 状态.当前版本 == 旧版名称;
    // Before anything is fetched: a parent that is not there yet is the file check's to fetch.
    if (!旧版 && !可启动版本链(界面, 状态, true)) return {启动结局::失败, {}};

    界面.置进度("开始检查游戏");
    if (!检查文件(界面, 检查环境_取自(界面, 状态))) return {启动结局::已中止, {}};

    if (旧版) return 旧版启动(界面, 状态, 选项);

    auto chain = 可启动版本链(界面, 状态, false);
    if (!chain) return {启动结局::失败, {}};
    准备原生库(界面, 状态, *chain);
    if (状态.是否正版登陆) {
        auto 账户 = 正版登录(界面, 状态);
        if (!账户) {
            失败结束(界面);
            return {启动结局::失败, {}};
        }
        return 开始(界面, 状态, 选项, *账户, 隔离, 后置);
    }
    if (状态.统一登录启用) {
        界面.置进度("检查JAVA");
        if (!检查Java版本(界面, 状态)) {
            失败结束(界面);
            return {启动结局::失败, {}};
        }
        令牌检查适配 port(界面);
        auth::账户状态 账户 = auth::账户状态_取自(状态);
        auto r = auth::统一登录_令牌检查(账户, auth::账户环境_取自(状态), 状态.当前版本, port);
        auth::账户状态_应用(状态, 账户);
        if (r == auth::令牌检查结果::令牌失效) return {启动结局::已中止, {}};
        if (r == auth::令牌检查结果::缺少文件) {
            失败结束(界面);
            return {启动结局::失败, {}};
        }
        账户值 值{状态.玩家名字, 状态.TokenA, 状态.UUID, "", auth::统一登录_代理参数表(状态)};
        return 开始(界面, 状态, 选项, 值, 隔离, 后置);
    }
    return 开始(界面, 状态, 选项, {状态.玩家名字, 状态.TokenA, 状态.UUID, "", {}}, 隔离, 后置);
}

}  // namespace orv::launch
