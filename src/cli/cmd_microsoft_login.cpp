// The Microsoft device-code log-in on the terminal, and `login microsoft [--json] [--no-qr]`,
// which stores the account in the list as `account add microsoft` does and prints the game
// profile (never a token).
#include "cli/microsoft_terminal.h"

#include <chrono>
#include <cstdio>
#include <stop_token>

#include <nlohmann/json.hpp>

#include "accounts/account_kinds.h"
#include "accounts/account_list.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/terminal_qr.h"
#include "platform/terminal.h"
#include "startup/settings.h"
#include "startup/shared_state.h"
#include "support/endpoints.h"
#include "support/visible_text.h"

namespace orv::cli {
namespace {

// Prints what accounts::microsoft_login has to tell the user while it runs. The stream is borrowed
// and not closed here. The last state text is kept so that a repeated one can be dropped.
class 终端微软登录 : public accounts::MicrosoftLoginPort {
  public:
    // out: where the code goes (stderr when stdout carries the JSON result).
    终端微软登录(std::FILE* out, bool 画二维码) : out_(out), 画二维码_(画二维码) {}

    // The flush at the end matters when the stream is a pipe or a file: stdout is then fully
    // buffered, and the code could stay unseen while the log-in waits for it to be entered.
    void show_code(const accounts::DeviceCode& code) override {
        std::fprintf(out_, "请用浏览器打开 %s\n", 可见文本(code.verification_uri).c_str());
        std::fprintf(out_, "输入代码: %s\n", 可见文本(code.user_code).c_str());
        // duration_cast drops the remainder, so 899 seconds print as 14 minutes: the text does not
        // promise more time than the code has.
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(code.expires_in);
        std::fprintf(out_, "代码 %lld 分钟内有效。\n", static_cast<long long>(minutes.count()));
        if (画二维码_) 打印二维码(code.scan_address());
        std::fflush(out_);
    }
    void show_state(std::string_view text) override {
        if (text == 上次状态_) return;  // one line per state, not one per poll
        上次状态_ = std::string(text);
        报告(text);
    }
    bool wait(std::chrono::seconds duration, std::stop_token stop) override {
        return accounts::wait_or_stop(duration, std::move(stop));
    }

  private:
    void 打印二维码(const std::string& 地址) const {
        const auto lines = 二维码文本(地址);
        if (lines.empty()) return;
        std::fprintf(out_, "或用手机扫描二维码（已含代码）:\n");
        // Light modules are drawn: on a terminal the colours make that true on any background.
        const bool 终端 =
            out_ == stdout ? platform::stdout_is_terminal() : platform::stderr_is_terminal();
        // Bright white on black is set and reset on each line, so the colours end with the
        // picture. A redirected stream gets the bare characters, without escape sequences.
        for (const auto& line : lines) {
            std::fprintf(out_, 终端 ? "\x1b[97;40m%s\x1b[0m\n" : "%s\n", line.c_str());
        }
    }

    std::FILE* out_;
    bool 画二维码_;
    std::string 上次状态_;
};

std::string 时间文本(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // floor, unlike duration_cast, rounds down before 1970 too: one second before the epoch gives
    // 1969-12-31 and 23:59:59, not a negative time of day. system_clock counts UTC, hence the Z in
    // the text.
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(t - day)};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()));
    return text;
}

void 打印账户(const accounts::MicrosoftAccount& a, bool json) {
    if (!json) {
        std::printf("已登录微软账户: %s (%s)\n", 可见文本(a.name).c_str(), a.uuid.c_str());
        return;
    }
    // Starting from array() makes an account without skins print [] instead of null. ordered_json
    // keeps the keys in the order written here, where plain json would sort them.
    nlohmann::ordered_json skins = nlohmann::ordered_json::array();
    for (const auto& s : a.skins) {
        skins.push_back({{"id", s.id}, {"state", s.state}, {"url", s.url}, {"variant", s.variant}});
    }
    nlohmann::ordered_json capes = nlohmann::ordered_json::array();
    for (const auto& c : a.capes) {
        capes.push_back({{"id", c.id}, {"state", c.state}, {"url", c.url}, {"alias", c.alias}});
    }
    const nlohmann::ordered_json out = {{"kind", "microsoft"},
                                        {"name", a.name},
                                        {"uuid", a.uuid},
                                        {"xuid", a.xuid},
                                        {"expires_at", 时间文本(a.expires_at)},
                                        {"skins", skins},
                                        {"capes", capes}};
    // Should a string hold invalid UTF-8, dump would throw with its default handler; with replace
    // it writes U+FFFD.
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

// Logs in, stores the account, then prints it, so a profile on stdout means that storing reported
// no error. Index 0 is valid because the registration below asks for exactly one argument.
int 登录(const 命令环境& env) {
    if (env.位置参数[0] != "microsoft") {
        return 报告用法错误("login", "未知的账户类型: " + 可见文本(env.位置参数[0]));
    }
    int status = 失败;
    const bool json = env.有("--json");
    // With --json the prompts go to stderr, which leaves a single JSON document on stdout. On
    // failure the callee has already told the user and set status, so it is returned as it is.
    auto login = 微软登录_终端(全局状态().端点, json ? stderr : stdout, !env.有("--no-qr"), status);
    if (!login) return status;
    const 共享状态& 状态 = 全局状态();
    auto stored =
        accounts::添加并选定账户(accounts::账户列表路径(状态.运行目录), 设置(状态.配置文件),
                                 accounts::账户_取自微软(login->账户, login->客户端ID));
    if (!stored.提示.empty()) 报告(stored.提示);
    if (!stored.错误.empty()) return 报告失败(stored.错误);
    打印账户(login->账户, json);
    return 成功;
}

命令注册 注册{{
    .名称 = "login",
    .参数 = "microsoft",
    .最少参数 = 1,
    .最多参数 = 1,
    .概要 = "用微软账户登录（设备代码），同 account add microsoft",
    .说明 = "向微软请求一个登录代码，打印网址、代码和含代码的网址的二维码；在任何设备的浏览器中\n"
            "打开网址并输入代码（或用手机扫码）确认后，依次登录 Xbox Live 和 Minecraft 服务，\n"
            "检查是否购买了游戏，把账户存入账户列表并设为当前，打印游戏名和 UUID。\n"
            "令牌不会打印。Ctrl-C 取消。\n"
            "地址和应用 ID 来自运行目录的 endpoints.ini（键 microsoft-login、xbox-user-auth、\n"
            "xbox-xsts、game-services、msa-client-id），否则用构建时的设置。",
    .选项表 =
        {
            {"", "--json",
             "结果打印为一个 JSON 文档: kind、name、uuid、xuid、expires_at、skins、capes"
             "（代码和二维码改打印到 stderr）"},
            {"", "--no-qr", "不打印二维码"},
        },
    .使用运行目录 = true,
    .执行 = 登录,
}};

}  // namespace

std::optional<微软登录所得> 微软登录_终端(const support::Endpoints& 端点, std::FILE* out,
                                          bool 二维码, int& 状态) {
    // Failure is the preset, so the unconfigured case and a failed log-in both return with it; an
    // interrupt and success overwrite it.
    状态 = 失败;
    auto services = accounts::microsoft_services(端点);
    if (!accounts::microsoft_configured(services)) {
        报告失败(accounts::提示_未配置微软登录);
        return std::nullopt;
    }
    // Must be declared before the watch, whose callback refers to it: locals are destroyed in
    // reverse order, so the watch goes first.
    std::stop_source quit;
    services.limits.停止 = quit.get_token();
    // Before any request thread: only the watch's thread takes Ctrl-C.
    platform::interrupt_watch ctrl_c([&quit] { quit.request_stop(); });
    终端微软登录 界面(out, 二维码);
    auto result = accounts::microsoft_login(services, 界面);
    if (!result.ok()) {
        if (result.error.failure == accounts::MicrosoftFailure::stopped) {
            std::fprintf(stderr, "登录已中断。\n");
            状态 = 已中断;
        } else {
            报告失败(result.error.message);
        }
        return std::nullopt;
    }
    状态 = 成功;
    // The client ID travels with the account because 登录 hands both to the account list.
    return 微软登录所得{std::move(*result.account), services.client_id};
}

}  // namespace orv::cli
