// `account list|add|remove|select|refresh [--json]`: the account list beside the settings.
// The settings' own account (offline, the password log-in, the unified pass) shows as an
// entry and stays the settings window's to change; the list keeps accounts of every kind.
#include <cstdio>
#include <string>

#include "accounts/account_kinds.h"
#include "accounts/account_list.h"
#include "accounts/account_refresh.h"
#include "cli/account_output.h"
#include "cli/cmd_account_external.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/microsoft_terminal.h"
#include "startup/settings.h"
#include "startup/shared_state.h"
#include "support/visible_text.h"

namespace orv::cli {
namespace {

using namespace accounts;

struct 账户环境 {
    std::string 文件;
    设置 配置;
    bool json;
};

账户环境 环境_取自(const 命令环境& env) {
    const 共享状态& 状态 = 全局状态();
    return {账户列表路径(状态.运行目录), 设置(状态.配置文件), env.有("--json")};
}

void 报告提示(const std::string& 提示) {
    if (!提示.empty()) 报告(提示);
}

// The account as the list shows it now, with whether it is the current one.
std::optional<std::pair<账户, bool>> 查找(const 账户环境& e, const std::string& 标识) {
    auto all = 列出账户(e.文件, e.配置);
    for (auto& a : all.账户表) {
        if (a.标识 != 标识) continue;
        bool current = a.标识 == all.当前;
        return std::pair{std::move(a), current};
    }
    return std::nullopt;
}

// The account a change was about, as a script or a person reads it.
int 显示结果(const 账户环境& e, const 修改结果& r, std::string_view 完成) {
    报告提示(r.提示);
    if (!r.错误.empty()) return 报告失败(r.错误);
    auto found = 查找(e, r.标识);
    if (e.json) {
        打印文档(found ? 账户文档(found->first, found->second)
                       : nlohmann::ordered_json{{"id", r.标识}, {"removed", true}});
    } else {
        // The line without its current-account mark: 完成 says what happened to it.
        std::string line = found ? 账户行(found->first, found->second).substr(2) : 可见文本(r.标识);
        std::printf("%s%s\n", std::string(完成).c_str(), line.c_str());
    }
    return 成功;
}

int 列表(const 账户环境& e) {
    auto all = 列出账户(e.文件, e.配置);
    报告提示(all.提示);
    if (e.json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& a : all.账户表) list.push_back(账户文档(a, a.标识 == all.当前));
        打印文档({{"current",
                   all.当前.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(all.当前)},
                  {"accounts", std::move(list)}});
        return 成功;
    }
    if (all.账户表.empty())
        std::printf("没有账户。可在设置窗口中设置，或用 account add offline 名字 添加。\n");
    for (const auto& a : all.账户表) std::printf("%s\n", 账户行(a, a.标识 == all.当前).c_str());
    return 成功;
}

// A log-in of the Microsoft or the external kind, stored and selected as the new current one.
int 登录添加(const 账户环境& e, const 命令环境& env, 账户类别 kind) {
    const auto& args = env.位置参数;
    int status = 失败;
    std::optional<账户> a;
    if (kind == 账户类别::微软) {
        if (args.size() > 2) return 报告用法错误("account", "多余的参数: " + 可见文本(args[2]));
        auto login =
            微软登录_终端(全局状态().端点, e.json ? stderr : stdout, !env.有("--no-qr"), status);
        if (login) a = 账户_取自微软(login->账户, login->客户端ID);
    } else {
        if (args.size() < 3) return 报告用法错误("account", "add external 缺少验证服务器地址");
        auto login = 添加外置账户({args[2], env.取值("--user"), env.取值("--profile")}, {}, status);
        if (login) a = 账户_取自外置(*login);
    }
    if (!a) return status;
    return 显示结果(e, 添加并选定账户(e.文件, e.配置, std::move(*a)), "已添加并设为当前: ");
}

int 添加(const 账户环境& e, const 命令环境& env) {
    const auto& args = env.位置参数;
    if (args.size() < 2) return 报告用法错误("account", "add 缺少账户类别");
    auto kind = 类别_取自(args[1]);
    if (kind == 账户类别::正版 || kind == 账户类别::统一登录)
        return 报告失败(std::string(类别说明(*kind)) + "账户在设置窗口中设置。");
    if (kind == 账户类别::微软 || kind == 账户类别::外置) return 登录添加(e, env, *kind);
    if (kind != 账户类别::离线)
        return 报告用法错误("account", "不能在命令行添加 " + 可见文本(args[1]) +
                                           " 账户（可添加: offline、microsoft、external）");
    if (args.size() < 3) return 报告用法错误("account", "add offline 缺少玩家名");
    账户 a;
    a.名称 = args[2];
    return 显示结果(e, 添加账户(e.文件, a), "已添加: ");
}

int 刷新(const 账户环境& e, const std::string& 标识) {
    auto all = 列出账户(e.文件, e.配置);
    报告提示(all.提示);
    std::string id = 标识.empty() ? all.当前 : 标识;
    if (id.empty()) return 报告失败("没有当前账户。");
    auto found = 查找(e, id);
    if (!found) return 报告失败("没有标识为 " + 可见文本(id) + " 的账户。");
    刷新结果 r;
    r.账户 = found->first;
    if (!found->first.来自设置) {
        刷新环境 env{全局状态().端点, {}};
        r = 刷新已存账户(e.文件, id, env);
    }
    if (!r.错误.empty()) return 报告失败(r.错误);
    if (e.json) {
        auto doc = 账户文档(r.账户, found->second);
        doc["refreshed"] = r.已更新;
        打印文档(doc);
    } else if (found->first.来自设置) {
        std::printf("设置中的账户在启动时登录，不必刷新: %s\n",
                    账户行(r.账户, found->second).substr(2).c_str());
    } else {
        std::printf("%s%s\n", r.已更新 ? "已刷新: " : "令牌未变: ",
                    账户行(r.账户, found->second).substr(2).c_str());
    }
    return 成功;
}

int 执行(const 命令环境& env) {
    const auto& args = env.位置参数;
    const std::string& action = args[0];
    账户环境 e = 环境_取自(env);
    // The positional arguments each action takes besides its own name.
    auto 参数数 = [&](size_t least, size_t most) -> std::optional<int> {
        if (args.size() - 1 < least) return 报告用法错误("account", action + " 缺少账户标识");
        if (args.size() - 1 > most) return 报告用法错误("account", "多余的参数: " + args.back());
        return std::nullopt;
    };
    if (action == "list") {
        if (auto bad = 参数数(0, 0)) return *bad;
        return 列表(e);
    }
    if (action == "add") {
        if (auto bad = 参数数(0, 2)) return *bad;
        return 添加(e, env);
    }
    if (action == "remove" || action == "select") {
        if (auto bad = 参数数(1, 1)) return *bad;
        return action == "remove" ? 显示结果(e, 删除账户(e.文件, args[1]), "已删除: ")
                                  : 显示结果(e, 选定账户(e.文件, e.配置, args[1]), "当前账户: ");
    }
    if (action == "refresh") {
        if (auto bad = 参数数(0, 1)) return *bad;
        return 刷新(e, args.size() > 1 ? args[1] : std::string());
    }
    return 报告用法错误("account", "未知的操作: " + 可见文本(action));
}

命令注册 注册({
    .名称 = "account",
    .参数 = "list|add|remove|select|refresh [参数]",
    .最少参数 = 1,
    .最多参数 = 3,
    .概要 = "管理账户列表（列出、添加、删除、设为当前、刷新）",
    .说明 =
        "账户列表存放在运行目录的 accounts.json 中（只有本用户可读，令牌加密保存）。\n"
        "设置中的账户（离线、正版登陆、统一通行证）以 settings-… 为标识列出，仍由设置窗口修改；\n"
        "设为当前的微软或外置登录账户在启动时代替设置中的账户。\n"
        "  account list                 列出账户，当前账户前标 *\n"
        "  account add offline 玩家名   添加离线账户（玩家名至少 3 个字节）\n"
        "  account add microsoft        用微软账户登录（设备代码：打印网址、代码和二维码），\n"
        "                               存入列表并设为当前\n"
        "  account add external 地址 --user 名称 [--profile 角色]\n"
        "                               登录外置验证服务器（皮肤站首页或 API 地址），存入列表\n"
        "                               并设为当前；密码在终端上不回显地输入，不是终端时读取\n"
        "                               标准输入的第一行，不能作为参数给出\n"
        "  account remove 标识          删除列表中的账户\n"
        "  account select 标识          设为当前；设置中的账户或离线账户交回设置决定，\n"
        "                               离线账户的玩家名写入设置\n"
        "  account refresh [标识]       刷新账户（默认当前账户）的令牌",
    .选项表 = {{"", "--json",
                "打印一个 JSON 文档（键为英文，不含任何令牌）: list 为 "
                "{\"current\": …, \"accounts\": […]}，其余为所涉及的账户"},
               {"", "--no-qr", "add microsoft: 不打印二维码"},
               {"", "--user", "add external: 验证服务器上的邮箱或用户名", "名称"},
               {"", "--profile", "add external: 服务器有多个角色时要使用的角色名", "角色"}},
    .执行 = 执行,
});

}  // namespace
}  // namespace orv::cli
