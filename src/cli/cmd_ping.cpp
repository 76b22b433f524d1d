#include "cli/cmd_ping.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "platform/files.h"
#include "server/server_class.h"

namespace orv::cli {
namespace {

struct ping_options {
    std::string address;
    bool json = false;
    std::string icon_file;
};

std::optional<ping_options> parse(const std::vector<std::string>& arguments) {
    ping_options o;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--json") {
            o.json = true;
        } else if (a == "--icon" && i + 1 < arguments.size()) {
            o.icon_file = arguments[++i];
        } else if (o.address.empty() && !a.starts_with("-")) {
            o.address = a;
        } else {
            std::fprintf(stderr, "未知的参数: %s\n", a.c_str());
            return std::nullopt;
        }
    }
    if (o.address.empty()) {
        std::fprintf(stderr, "用法: ping 主机[:端口] [--json] [--icon 文件]\n");
        return std::nullopt;
    }
    return o;
}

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

int ping_entry(命令环境& env) {
    return ping_command(env.参数);
}

命令注册 注册{{"ping",
               "ping 主机[:端口] [--json] [--icon 文件]  服务器的版本、人数、延迟、描述和模组",
               ping_entry}};

}  // namespace

int ping_command(const std::vector<std::string>& arguments) {
    const auto options = parse(arguments);
    if (!options) return 2;
    server::服务器状态信息 status;
    if (!server::服务器类("").取服务器状态(options->address, status)) {
        std::fprintf(stderr, "无法取得服务器状态: %s\n", options->address.c_str());
        return 1;
    }
    options->json ? print_json(status) : print_text(status);
    if (options->icon_file.empty()) return 0;
    if (status.图标.empty()) {
        std::fprintf(stderr, "服务器没有图标。\n");
        return 0;
    }
    if (!platform::write_file_atomic(options->icon_file, status.图标)) {
        std::fprintf(stderr, "无法保存图标: %s\n", options->icon_file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace orv::cli
