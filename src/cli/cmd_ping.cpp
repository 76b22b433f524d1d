// `ping HOST[:PORT] [--json] [--icon FILE]`: the status of a game server on the terminal.
#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/messages.h"
#include "platform/files.h"
#include "server/status_ping.h"

namespace orv::cli {
namespace {

// Text that does not start with a number, or one too large for long long, gives 0, as from_chars
// neither throws nor writes value on failure. "20ms" gives 20, because parsing stops at the first
// character that does not fit.
long long number(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void print_json(const server::服务器状态信息& s) {
    nlohmann::ordered_json mods = nlohmann::ordered_json::array();
    for (const auto& m : s.模组列表) mods.push_back({{"id", m.模组ID}, {"version", m.模组版本}});
    const nlohmann::ordered_json out = {
        {"version", s.版本名},
        {"protocol", number(s.协议版本)},
        {"players", {{"online", number(s.在线人数)}, {"max", number(s.最大人数)}}},
        {"latency_ms", number(s.延迟毫秒)},
        {"description", s.描述},
        {"mods", mods},
        {"has_icon", !s.图标.empty()},
    };
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

// The server's text without control characters (C0, DEL, C1): escape sequences from a server
// must not drive the terminal. Line breaks stay.
std::string terminal_text(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls take two bytes in UTF-8, C2 80 to C2 9F, so both are skipped: C2 9B, the
        // one-character form of ESC [, vanishes whole. C2 A9 (©) stays, its second byte being
        // copied on the next pass. From ESC [31m only the ESC goes, leaving "[31m" as plain text.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            ++i;
        } else if ((c >= 0x20 && c != 0x7F) || c == '\n') {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void print_text(const server::服务器状态信息& s) {
    std::printf("版本: %s (协议 %s)\n", terminal_text(s.版本名).c_str(), s.协议版本.c_str());
    std::printf("玩家: %s/%s\n", s.在线人数.c_str(), s.最大人数.c_str());
    std::printf("延迟: %s 毫秒\n", s.延迟毫秒.c_str());
    std::printf("描述: %s\n", terminal_text(s.描述).c_str());
    for (const auto& m : s.模组列表) {
        std::printf("模组: %s %s\n", terminal_text(m.模组ID).c_str(),
                    terminal_text(m.模组版本).c_str());
    }
}

int ping(const 命令环境& env) {
    const std::string& address = env.位置参数[0];
    server::服务器状态信息 status;
    const auto failed = server::状态_查询服务器(address, status, server::连接时限{});
    if (failed != server::状态失败::无)
        return 报告失败("无法取得服务器状态: " + address + "（" + server::状态失败说明(failed) +
                        "）");
    // The status is printed before the icon is saved, so a failed save still leaves it on stdout,
    // and the exit status becomes 1.
    env.有("--json") ? print_json(status) : print_text(status);
    const std::string icon_file = env.取值("--icon");
    if (icon_file.empty()) return 成功;
    // A server without an icon is no failure: nothing is written, a file already under that name
    // stays as it was, and the exit status is 0.
    if (status.图标.empty()) {
        报告("服务器没有图标。");
        return 成功;
    }
    if (!platform::write_file_atomic(icon_file, status.图标))
        return 报告失败("无法保存图标: " + icon_file);
    return 成功;
}

// The value name "文件" makes --icon take a value, which ping reads with 取值, while --json is a plain
// switch read with 有. ping takes index 0 unchecked and relies on the minimum of one argument set
// here.
命令注册 注册{{
    .名称 = "ping",
    .参数 = "主机[:端口]",
    .最少参数 = 1,
    .最多参数 = 1,
    .概要 = "显示游戏服务器的状态",
    .说明 = "向游戏服务器询问状态，打印版本、人数、延迟、描述和模组。没有端口时用 25565。\n"
            "服务器文本中的控制字符不会打印到终端。不读也不写运行目录。",
    .选项表 =
        {
            {"", "--json",
             "打印一个 JSON 文档: version、protocol、players、latency_ms、"
             "description、mods、has_icon"},
            {"", "--icon", "把服务器图标（PNG）保存到该文件", "文件"},
        },
    .使用运行目录 = false,
    .执行 = ping,
}};

}  // namespace
}  // namespace orv::cli
