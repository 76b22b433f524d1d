#include "cli/cmd_account_external.h"

#include <cstdio>

#include "accounts/external_server.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "platform/terminal.h"

namespace orv::cli {
namespace {

// The profile to play: the one named, or at a terminal the one the player picks by number.
std::optional<size_t> 选择档案(const auth::角色档案表& 档案, const std::string& 名称) {
    if (!名称.empty()) {
        auto found = accounts::外置_按名称选择(档案, 名称);
        if (!found) 报告("服务器上没有名为 " + 名称 + " 的角色");
        return found;
    }
    std::string names;
    for (size_t i = 0; i < 档案.size(); ++i) names += (i ? "、" : "") + 档案[i].名称;
    if (!platform::stdin_is_terminal()) {
        报告("服务器上有多个角色（" + names + "），请用 --profile 指定其中一个");
        return std::nullopt;
    }
    for (size_t i = 0; i < 档案.size(); ++i)
        std::fprintf(stderr, "  %zu) %s\n", i + 1, 档案[i].名称.c_str());
    std::fprintf(stderr, "选择角色 [1-%zu]: ", 档案.size());
    auto line = platform::read_line(0);
    if (!line) return std::nullopt;
    try {
        size_t n = std::stoul(*line);
        if (n >= 1 && n <= 档案.size()) return n - 1;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

std::optional<accounts::外置账户> 添加外置账户(const 外置添加参数& 参数, const auth::HTTP限制& 限制,
                                               int& 状态) {
    状态 = 失败;
    if (参数.用户名.empty()) {
        状态 = 报告用法错误("account", "缺少 --user（验证服务器上的邮箱或用户名）");
        return std::nullopt;
    }
    报告("正在读取验证服务器 " + 参数.地址);
    auto server = accounts::外置_读取服务器(参数.地址, 限制);
    if (!server.服务器) {
        报告失败(server.错误);
        return std::nullopt;
    }
    报告("验证服务器: " + server.服务器->服务器名称 + "（" + server.服务器->API根 + "）");
    if (platform::stdin_is_terminal()) std::fprintf(stderr, "%s 的密码: ", 参数.用户名.c_str());
    auto password = platform::read_secret_line();
    if (!password || password->empty()) {
        报告失败("没有读到密码：请在终端输入，或从标准输入给出一行");
        return std::nullopt;
    }
    auto choose = [&](const auth::角色档案表& p) { return 选择档案(p, 参数.档案名); };
    auto login = accounts::外置_登录(*server.服务器, 参数.用户名, *password, choose, 限制);
    password->assign(password->size(), '\0');
    if (!login.账户) {
        报告失败(login.错误);
        return std::nullopt;
    }
    状态 = 成功;
    return login.账户;
}

}  // namespace orv::cli
