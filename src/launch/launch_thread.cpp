#include "launch/launch_thread.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "accounts/account_kinds.h"
#include "accounts/account_list.h"
#include "accounts/account_refresh.h"
#include "accounts/external_launch.h"
#include "auth/account_state.h"
#include "auth/unified_login.h"
#include "auth/yggdrasil.h"
#include "download/asset_download.h"
#include "launch/chain_check.h"
#include "launch/command_line.h"
#include "launch/debug_script.h"
#include "launch/java_choice.h"
#include "launch/java_download.h"
#include "launch/launch_stub.h"
#include "launch/launcher_profiles.h"
#include "launch/natives_extract.h"
#include "launch/pre_launch_check.h"
#include "launch/version_chain.h"
#include "launch/version_list.h"
#include "platform/files.h"
#include "platform/java_program_names.h"
#include "platform/memory_trim.h"
#include "platform/process.h"
#include "runtime/runtime_store.h"
#include "startup/crash_stack.h"
#include "startup/java_runtime.h"
#include "startup/server_binding.h"
#include "startup/settings.h"
#include "support/ascii.h"

namespace orv::launch {

namespace {

// The launch goes on without some assets: the player learns why the game may be silent.
信息框参数 资源不全提示(size_t 失败数) {
    信息框参数 p;
    p.标题 = "提示 :";
    p.图标 = 信息框图标::信息;
    p.文本 = (失败数 > 0 ? "有 " + std::to_string(失败数) + " 个资源文件没有下载成功，"
                         : std::string("资源文件没有下载完整，")) +
             "游戏将继续启动，但可能没有中文和声音。下次启动时会再次检查。";
    p.按钮 = {"确认"};
    p.倒计时秒 = 10;  // an unattended launch goes on by itself
    return p;
}

// The values the command line takes from the account.
struct 账户值 {
    std::string 玩家名, 访问令牌, 档案标识, 用户属性;
    std::string 统一登录ID;                      // the agent goes in front when set
    std::string 用户类型{}, xuid{}, 客户端ID{};  // the list's accounts; empty: as before
    std::vector<std::string> 前置JVM参数{};      // an external account's agent options
};

// Forwards to the owner's port and notes what the result reports of it: the start button's
// last state and the messages shown.
class 记录界面 final : public 启动界面 {
  public:
    记录界面(启动界面& 界面, 启动结果& 结果) : 界面_(界面), 结果_(结果) {}
    信息框结果 信息框(const 信息框参数& p) override {
        结果_.消息.push_back(p.文本);
        return 界面_.信息框(p);
    }
    void 置进度(std::string_view t) override { 界面_.置进度(t); }
    void 显示进度(bool s) override { 界面_.显示进度(s); }
    void 置启动按钮(std::string_view t, bool on) override {
        结果_.启动按钮 = 按钮状态{std::string(t), on};
        界面_.置启动按钮(t, on);
    }
    void 提示(std::string_view t) override {
        结果_.提示.emplace_back(t);
        界面_.提示(t);
    }
    void 进入托盘() override { 界面_.进入托盘(); }
    void 离开托盘() override { 界面_.离开托盘(); }
    void 显示主窗口() override { 界面_.显示主窗口(); }
    void 打开文件(const std::string& p) override { 界面_.打开文件(p); }
    void 打开设置窗口() override { 界面_.打开设置窗口(); }
    bool 打开下载窗口(download::下载请求& r, std::stop_token s) override {
        return 界面_.打开下载窗口(r, std::move(s));
    }
    void 刷新版本列表() override { 界面_.刷新版本列表(); }

  private:
    启动界面& 界面_;
    启动结果& 结果_;
};

// The asset download's window and questions go through the launch port.
class 资源下载适配 final : public download::资源下载界面 {
  public:
    资源下载适配(启动界面& 界面, std::stop_token 停止) : 界面_(界面), 停止_(std::move(停止)) {}
    信息框结果 信息框(const 信息框参数& p) override { return 界面_.信息框(p); }
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override {
        return 界面_.打开下载窗口(请求, std::move(停止));
    }

  private:
    启动界面& 界面_;
    std::stop_token 停止_;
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

信息框参数 警告框(std::string 标题, std::string 文本) {
    信息框参数 p;
    p.标题 = std::move(标题);
    p.图标 = 信息框图标::警告;
    p.文本 = std::move(文本);
    p.按钮 = {"确认"};
    return p;
}

// The unified-login account as the snapshot holds it.
auth::账户状态 账户状态_取自(const 启动快照& s) {
    auth::账户状态 a;
    a.统一登录启用 = true;
    a.统一登录ID = s.统一登录ID;
    a.统一登录地址 = s.统一登录地址;
    a.TokenA = s.令牌.TokenA;
    a.TokenC = s.令牌.TokenC;
    a.UUID = s.令牌.UUID;
    return a;
}

// One launch on its thread: the snapshot it reads, the result it fills.
class 启动过程 {
  public:
    启动过程(启动界面& 界面, const 启动快照& 快照, std::stop_token 停止)
        : 界面_(界面, 结果_), 快照_(快照), 停止_(std::move(停止)) {}

    启动结果 运行() {
        结果_.结局 = 步骤();
        return std::move(结果_);
    }

  private:
    bool 已停止() const { return 停止_.stop_requested(); }

    void 失败结束() {
        界面_.置启动按钮("重新启动", true);
        界面_.显示进度(false);
    }

    启动目录 目录() const { return {快照_.运行目录, 快照_.游戏目录, &快照_.端点}; }

    // Every request of the launch ends at once when the launch is stopped.
    auth::认证选项 认证选项() const {
        auth::认证选项 o{快照_.端点.official_auth, 快照_.网络限制};
        o.限制.停止 = 停止_;
        return o;
    }

    启动结局 步骤() {
        界面_.置进度("正在读取设置");
        结果_.当前版本 = 快照_.版本;
        设置(快照_.配置文件).置(文本键::版本, 快照_.版本);
        结果_.JAVA路径 = 切换Java程序(快照_.JAVA路径, 快照_.调试模式);
        说明账户列表();

        if (!有启动辅助()) return 启动结局::失败;
        bool 旧版 = 快照_.版本 == 旧版名称;
        // Before anything is fetched: a parent that is not there yet is the file check's.
        if (!旧版 && !可启动版本链(true)) return 启动结局::失败;

        界面_.置进度("开始检查游戏");
        if (!检查文件(界面_, 检查环境_取自(), 停止_))
            return 已停止() ? 启动结局::已停止 : 启动结局::已中止;
        if (旧版) return 旧版启动();

        auto chain = 可启动版本链(false);
        if (!chain || !有客户端jar(*chain) || !选定Java(*chain)) return 启动结局::失败;
        if (已停止()) return 启动结局::已停止;
        准备原生库(*chain);
        if (快照_.列表账户) return 列表账户启动();
        switch (快照_.账户) {
            case 账户种类::正版: {
                auto 账户 = 正版登录();
                if (已停止()) return 启动结局::已停止;
                if (!账户) {
                    失败结束();
                    return 启动结局::失败;
                }
                return 开始(*账户);
            }
            case 账户种类::统一登录:
                return 统一登录启动();
            case 账户种类::离线:
                break;
        }
        return 开始({快照_.玩家名字, 快照_.令牌.TokenA, 快照_.令牌.UUID, "", ""});
    }

    // A damaged account list is put aside now (the snapshot only read it) and the player is
    // told once; the settings' account plays.
    void 说明账户列表() {
        if (快照_.账户列表提示.empty()) return;
        auto r = accounts::账户列表_读取(快照_.账户列表文件);
        if (!r.提示.empty()) 界面_.信息框(警告框("提示 :", r.提示));
    }

    检查环境 检查环境_取自() {
        检查环境 env;
        env.游戏目录 = 快照_.游戏目录;
        env.当前版本 = 快照_.版本;
        env.端点 = 快照_.端点;
        env.资源下载 = [this](const std::vector<std::string>& info) {
            if (已停止()) return;
            资源下载适配 port(界面_, 停止_);
            download::资源下载环境 asset_env{快照_.游戏目录, 快照_.端点};
            download::下载请求 请求;
            auto r = download::资源下载(info, 0, asset_env, 请求, port, 停止_);
            if (已停止()) return;
            if (r == download::资源下载结果::已中断 || !请求.失败表.empty())
                界面_.信息框(资源不全提示(请求.失败表.size()));
        };
        return env;
    }

    void 准备原生库(const 版本链& chain) {
        界面_.置进度("检查native");
        库环境 env = 默认库环境(快照_.游戏目录, 快照_.端点);
        界面_.置进度("解压native");
        // A damaged archive is not reported: the game then fails in its own way and the
        // monitor says so. A disk that refuses the files is told, in its own words.
        std::string refused;
        解压原生库(chain, env, 快照_.游戏目录 + "/natives", &refused);
        if (!refused.empty()) 界面_.信息框(警告框("提示 :", "解压native失败: " + refused));
        platform::trim_working_set();
        写启动器配置(快照_.游戏目录);
    }

    // The chain as it stands, or nothing after its message and the failure ending: a damaged
    // descriptor or a missing main class never reaches Java.
    std::optional<版本链> 可启动版本链(bool 父版本可缺) {
        版本链 chain = 读版本链(快照_.游戏目录, 快照_.版本);
        std::string error = 版本链错误(目录(), 快照_.版本, chain, 父版本可缺);
        if (error.empty()) return chain;
        界面_.信息框(警告框("提示 :", error));
        失败结束();
        return std::nullopt;
    }

    // Without the game's own classes Java would only die of a missing class: when the file check
    // could not bring the client jar, the launch stops saying so (the next launch asks again).
    bool 有客户端jar(const 版本链& chain) {
        文件检查器 check;
        std::string jar = 链客户端jar(chain, 快照_.游戏目录, check);
        std::string path = 客户端jar路径(快照_.游戏目录, jar);
        if (platform::file_exists(path)) return true;
        界面_.信息框(警告框(
            "提示 :", "游戏核心文件 " + jar + ".jar 下载失败，请检查网络连接后重新启动: " + path));
        失败结束();
        return false;
    }

    // The Java the chain asks for, or false after its message and the failure ending.
    bool 选定Java(const 版本链& chain) {
        std::string component = 链Java组件(chain);
        Java选择 java = 选择链Java(chain, 结果_.JAVA路径, 快照_.游戏目录, 快照_.Java目录);
        if (!java.错误.empty() && !component.empty()) 下载运行时(chain, component, java);
        if (!java.错误.empty()) {
            界面_.信息框(警告框("提示 :", java.错误));
            失败结束();
            return false;
        }
        if (!java.提示.empty()) 界面_.提示(java.提示);
        if (java.程序 != 结果_.JAVA路径) 检查的bin目录_ = platform::parent_folder(java.程序) + "/";
        运行时Java_ = !component.empty() &&
                      java.程序 == runtime::查找已装运行时(快照_.游戏目录, component).程序;
        Java程序_ = 切换Java程序(java.程序, 快照_.调试模式);
        return true;
    }

    // No Java of the named version anywhere: the game's own runtime is offered. Its failure
    // replaces the message; a no keeps the message that says what to install.
    void 下载运行时(const 版本链& chain, const std::string& component, Java选择& java) {
        运行时下载结局 r = 提供运行时下载(component, 链Java主版本(chain), 快照_.游戏目录,
                                          快照_.端点, 界面_, 停止_);
        if (!r.程序.empty()) java = {r.程序, "", ""};
        if (!r.错误.empty()) java.错误 = r.错误 + "\n" + java.错误;
    }

    // Official account: the profile to play with, or nothing after the failure message.
    std::optional<账户值> 正版登录() {
        if (auto message = 正版登录_服务器不符(设置(快照_.配置文件), 快照_.端点)) {
            界面_.信息框(警告框("正版登录 :", *message + "\r\n\r\n"));
            return std::nullopt;
        }
        界面_.置进度("联系登录服务器");
        auth::角色档案表 档案;
        std::string message = auth::认证_登录(认证选项(), 快照_.玩家名字, 快照_.正版密码, 档案);
        if (已停止()) return std::nullopt;
        if (!auth::档案_可用(档案)) {
            界面_.置进度("登录失败");
            界面_.信息框(警告框("正版登录 :", message + "\r\n\r\n"));
            return std::nullopt;
        }
        return 账户值{档案[0].名称, 档案[0].访问令牌, 档案[0].标识, 档案[0].附加, ""};
    }

    bool 检查Java版本() {
        // A downloaded runtime is the one the chain names, of its version by the index; its
        // folder need not hold a release file to tell so.
        if (运行时Java_) return true;
        if (JAVA_检查版本(检查的bin目录_.empty() ? 快照_.JAVA信息[1] : 检查的bin目录_)) return true;
        信息框参数 p;
        p.标题 = "JAVA版本过低 :";
        p.图标 = 信息框图标::询问;
        p.文本 = "您的JAVA版本过低，请更新JAVA，是否需要打开JAVA下载地址？\r\n\r\n";
        p.按钮 = {"是 ", "否"};
        // The Java download page rather than the mirror's installer: that one is a Windows
        // program, of no use to a player here.
        if (界面_.信息框(p).按钮 == 1) 界面_.打开文件(快照_.端点.java_page);
        return false;
    }

    启动结局 统一登录启动() {
        界面_.置进度("检查JAVA");
        if (!检查Java版本()) {
            失败结束();
            return 启动结局::失败;
        }
        auth::账户状态 账户 = 账户状态_取自(快照_);
        auth::账户环境 环境{设置(快照_.配置文件), 快照_.游戏目录, 快照_.端点, 认证选项()};
        令牌检查适配 port(界面_);
        auto r = auth::统一登录_令牌检查(账户, 环境, 快照_.版本, port);
        账户令牌 now{账户.TokenA, 账户.TokenC, 账户.UUID};
        if (now != 快照_.令牌) 结果_.令牌 = now;
        switch (r) {
            case auth::令牌检查结果::已停止:
                return 启动结局::已停止;
            case auth::令牌检查结果::令牌失效:
                return 启动结局::已中止;
            case auth::令牌检查结果::缺少文件:
                失败结束();
                return 启动结局::失败;
            case auth::令牌检查结果::继续:
                break;
        }
        return 开始({快照_.玩家名字, now.TokenA, now.UUID, "", 快照_.统一登录ID});
    }

    // The account list's account, renewed first when its kind can renew. A refused renewal
    // stops the launch with its message; any other failure keeps the stored tokens and says so.
    // An external account plays through its server's agent, put in front of the JVM options.
    启动结局 列表账户启动() {
        if (快照_.列表账户->类别 == accounts::账户类别::外置) 界面_.置进度("联系登录服务器");
        accounts::刷新环境 env{快照_.端点, 认证选项().限制};
        auto r = accounts::刷新已存账户(快照_.账户列表文件, 快照_.列表账户->标识, env);
        if (已停止()) return 启动结局::已停止;
        if (r.需重新登录) return 账户失败(r.错误);
        if (!r.错误.empty()) {
            界面_.提示(r.错误);
            r.账户 = *快照_.列表账户;
        }
        const accounts::账户& a = r.账户;
        账户值 v{a.名称, a.访问令牌, a.UUID, "", "", std::string(accounts::用户类型(a.类别)),
                 a.xuid, a.客户端ID};
        if (a.类别 == accounts::账户类别::外置) {
            auto ready = accounts::外置_准备启动(accounts::外置账户_取自(a), 快照_.游戏目录,
                                                 快照_.端点, 认证选项().限制);
            if (已停止()) return 启动结局::已停止;
            if (!ready.错误.empty()) return 账户失败(ready.错误);
            if (!ready.提示.empty()) 界面_.提示(ready.提示);
            v.前置JVM参数 = std::move(ready.JVM参数);
        }
        return 开始(v);
    }

    启动结局 账户失败(const std::string& 错误) {
        const bool 外置 = 快照_.列表账户->类别 == accounts::账户类别::外置;
        界面_.置进度("登录失败");
        界面_.信息框(警告框(外置 ? "外置登录 :" : "账户 :", 错误 + "\r\n\r\n"));
        失败结束();
        return 启动结局::失败;
    }

    启动值 启动值_取自(const 账户值& 账户) const {
        启动值 v;
        v.版本 = 快照_.版本;
        v.Java路径 = Java程序_;
        v.玩家名 = 账户.玩家名;
        v.访问令牌 = 账户.访问令牌;
        v.档案标识 = 账户.档案标识;
        v.用户属性 = 账户.用户属性;
        v.用户类型 = 账户.用户类型;
        v.xuid = 账户.xuid;
        v.客户端ID = 账户.客户端ID;
        v.最大内存 = 快照_.最大内存;
        v.额外JVM参数 = 账户.前置JVM参数;
        for (std::string& t : 额外JVM参数(目录(), 账户.统一登录ID))
            v.额外JVM参数.push_back(std::move(t));
        v.隔离 = 快照_.隔离;
        v.后置参数 = 快照_.后置参数;
        return v;
    }

    // Without the stub the token would stand on the command line: nothing is started.
    bool 有启动辅助() {
        if (!快照_.启动辅助.empty() && platform::file_exists(快照_.启动辅助)) return true;
        界面_.信息框(警告框("提示 :", 缺少启动辅助提示()));
        失败结束();
        return false;
    }

    // Step 11: the debug script or the game itself, then the monitor.
    启动结局 开始(const 账户值& 账户) {
        if (已停止()) return 启动结局::已停止;
        启动命令 命令 = 构建现代启动命令(目录(), 启动值_取自(账户));
        if (快照_.调试模式) {
            界面_.置进度("输出调试BAT");
            辅助启动 经辅助 = 经启动辅助(命令, 快照_.启动辅助);
            调试启动命令 script{经辅助.程序,    经辅助.参数,     经辅助.工作目录,
                                经辅助.appdata, 经辅助.标准输入, 显示文本(命令, 账户)};
            std::string path = 写调试脚本(快照_.运行目录, script);
            if (!path.empty()) 运行调试脚本(path, 快照_.运行目录, 停止_);
            if (已停止()) return 启动结局::已停止;
        } else {
            界面_.置进度("打开游戏窗口");
            结果_.游戏进程ID = 启动(命令, 快照_.启动辅助);
        }
        return 监视();
    }

    // The whole command as if Java were started with it, the account's secrets masked.
    static std::string 显示文本(const 启动命令& 命令, const 账户值& 账户) {
        std::vector<std::string> secrets{账户.访问令牌};
        if (账户.用户属性 != "{}") secrets.push_back(账户.用户属性);
        return platform::sh_命令文本(命令.程序, 隐去秘密(命令.参数, secrets));
    }

    启动结局 监视() {
        监视设置 设置;
        设置.运行目录 = 快照_.运行目录;
        设置.游戏目录 = 快照_.游戏目录;
        设置.当前版本 = 快照_.版本;
        // A debug launch leaves the id as it was.
        设置.游戏进程ID = 结果_.游戏进程ID ? 结果_.游戏进程ID : 快照_.上次进程ID;
        设置.调试模式 = 快照_.调试模式;
        设置.隔离 = 快照_.隔离;
        设置.游戏标题 = 快照_.游戏标题;
        设置.轮询间隔 = 快照_.轮询间隔;
        结果_.监视 = 启动提示(界面_, 设置, 停止_);
        return 结果_.监视.已停止 ? 启动结局::已停止 : 启动结局::游戏已结束;
    }

    // The legacy game in ".minecraft/bin": no natives, no launcher_profiles.json. Its process
    // id is kept like any other game's, so the monitor watches this game rather than the last.
    启动结局 旧版启动() {
        std::string name = 快照_.玩家名字, session;
        if (快照_.列表账户) {
            name = 快照_.列表账户->名称;
        } else if (快照_.账户 == 账户种类::正版) {
            auto 账户 = 正版登录();
            if (已停止()) return 启动结局::已停止;
            if (!账户) {
                失败结束();
                return 启动结局::失败;
            }
            // The old client takes the player name and the session as its two arguments.
            name = 账户->玩家名;
            session = 账户->访问令牌;
        }
        if (已停止()) return 启动结局::已停止;
        界面_.置进度("打开游戏窗口");
        结果_.游戏进程ID =
            启动(构建旧版启动命令(目录(), name, session, 快照_.最大内存, 结果_.JAVA路径),
                 快照_.启动辅助);
        return 监视();
    }

    启动结果 结果_;
    std::string Java程序_;       // the Java a version with a descriptor runs on
    std::string 检查的bin目录_;  // set when that is not the settings' Java
    bool 运行时Java_ = false;    // the Java is a downloaded runtime of the chain's component
    记录界面 界面_;
    const 启动快照& 快照_;
    std::stop_token 停止_;
};

}  // namespace

std::string 切换Java程序(const std::string& JAVA路径, bool 调试模式) {
    std::string path = JAVA_本机程序(JAVA路径);
    auto names = platform::java_program_names();
    std::string_view from = 调试模式 ? names.windowed : names.console;
    std::string_view to = 调试模式 ? names.console : names.windowed;
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = path.substr(folder.size());
    if (ascii_lower(name) != ascii_lower(from)) return path;
    return folder + std::string(to);
}

bool 按钮_启动(启动界面& 界面, const std::string& 选中版本) {
    ORV_例程("启动窗口", "按钮_启动_被单击");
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

启动结果 启动游戏线程(启动界面& 界面, const 启动快照& 快照, std::stop_token 停止) {
    ORV_例程("启动窗口", "启动游戏线程");
    return 启动过程(界面, 快照, std::move(停止)).运行();
}

}  // namespace orv::launch
