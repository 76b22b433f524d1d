/*
 * Gathers what the error-report window shows, exports it and restarts the program. 错误报告_读取 decodes
 * the crash log and the settings to UTF-8, masks the settings and describes the machine; the
 * export takes that content as it stands, so the masking has to happen while reading. A log or
 * settings file that cannot be read becomes an empty part, not an error.
 */
#include "startup/error_report.h"

#include <array>
#include <climits>

#include "platform/crash_io.h"
#include "platform/files.h"
#include "platform/process.h"
#include "startup/crash_capture.h"
#include "startup/crash_stack.h"
#include "support/ascii.h"
#include "support/text_encoding.h"

namespace orv {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kMask = "********";
// Keys whose values are secrets: the unified-login tokens and the saved password's pass phrase.
constexpr std::array<std::string_view, 3> kSecretKeys = {"TokenA", "TokenC", "密码文件口令"};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A GBK text file as UTF-8; one that starts with the UTF-8 mark is UTF-8 already.
std::string text_file(const std::string& path) {
    std::string raw = platform::read_file(path).value_or("");
    if (raw.starts_with(kUtf8Mark)) return raw.substr(kUtf8Mark.size());
    return support::gbk_to_utf8(raw);
}

// A line without "=" passes whole. "TokenA = abc" becomes "TokenA =********": the key is compared
// trimmed and in any case, and all after the "=" is replaced by a mask of fixed length, which does
// not show how long the value was.
std::string masked_line(std::string_view line) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::string(line);
    std::string_view key = trim(line.substr(0, eq));
    bool secret = false;
    for (std::string_view k : kSecretKeys) secret = secret || ascii_equal_ignoring_case(key, k);
    if (!secret || trim(line.substr(eq + 1)).empty()) return std::string(line);
    return std::string(line.substr(0, eq + 1)) + std::string(kMask);
}

// "value" without its quotes and escapes, as os-release writes shell-style assignments.
std::string unquoted(std::string_view v) {
    v = trim(v);
    // Quotes go only as a matching pair; anything else is returned trimmed but otherwise as
    // written.
    if (v.size() < 2 || (v.front() != '"' && v.front() != '\'') || v.back() != v.front())
        return std::string(v);
    std::string out;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        // A backslash is dropped and the next character kept, as long as that character lies
        // before the closing quote: "a\"b" gives a"b.
        if (v[i] == '\\' && i + 2 < v.size()) ++i;
        out += v[i];
    }
    return out;
}

std::string os_release_value(std::string_view text, std::string_view key) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(at, end - at));
        // The "=" must follow the key at once, or VERSION would also match a VERSION_ID line. The
        // first match wins, even if its value is empty.
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == '=')
            return unquoted(line.substr(key.size() + 1));
        at = end + 1;
    }
    return {};
}

// Each line ending (CR LF, LF or CR) as CR LF.
std::string crlf_lines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // Skips the LF of a CR LF pair, which would otherwise come out as two line breaks.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string or_unknown(std::string value) {
    return value.empty() ? "未知" : value;
}

}  // namespace

std::string 设置文本_屏蔽(std::string_view 设置文本) {
    std::string out;
    size_t at = 0;
    while (at < 设置文本.size()) {
        size_t end = 设置文本.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = 设置文本.size();
        out += masked_line(设置文本.substr(at, end - at));
        at = end;
        // Line breaks are copied as found, blank lines included, so only masked values differ from
        // the input.
        while (at < 设置文本.size() && (设置文本[at] == '\r' || 设置文本[at] == '\n'))
            out += 设置文本[at++];
    }
    return out;
}

std::string 发行版名称(std::string_view os_release) {
    if (std::string pretty = os_release_value(os_release, "PRETTY_NAME"); !pretty.empty())
        return pretty;
    std::string name = os_release_value(os_release, "NAME");
    std::string version = os_release_value(os_release, "VERSION");
    // A version alone would name no system, so it is ignored without a NAME.
    if (name.empty()) return "Linux";
    return version.empty() ? name : name + " " + version;
}

std::string 系统描述(const platform::机器信息& m) {
    std::string out = 发行版名称(m.os_release);
    if (!m.内核.empty()) out += " " + m.内核;
    // Zero stands for a figure not known: it turns into an empty text, which or_unknown then
    // writes as 未知.
    auto mb = [](uint64_t v) { return v == 0 ? std::string() : std::to_string(v) + " MB"; };
    const std::pair<std::string_view, std::string> facts[] = {
        {"语言区域", m.区域},
        {"时区", m.时区},
        {"用户名", m.用户名},
        {"主目录", m.主目录},
        {"处理器", m.处理器},
        {"处理器数", m.处理器数 == 0 ? std::string() : std::to_string(m.处理器数)},
        {"架构", m.架构},
        {"物理内存", mb(m.内存MB)},
        {"可用内存", mb(m.可用内存MB)},
        {"桌面", m.桌面},
    };
    for (const auto& [name, value] : facts)
        out += " | " + std::string(name) + ":" + or_unknown(value);
    return out;
}

错误报告内容 错误报告_读取(const std::string& 运行目录, const std::string& 配置文件,
                           std::string_view 程序版本) {
    ORV_例程("错误报告窗口", "读取");
    错误报告内容 c;
    c.日志 = text_file(platform::join_path(运行目录, 崩溃日志文件名));
    c.版本 = "OrvLauncher " + std::string(程序版本);
    c.系统描述 = 系统描述(platform::机器信息_读取());
    c.设置 = 设置文本_屏蔽(text_file(配置文件));
    return c;
}

std::string 错误报告_导出字节(const 错误报告内容& c) {
    std::string text = crlf_lines(c.日志) + "\r\n" + crlf_lines(c.版本) + "\r\n" +
                       crlf_lines(c.系统描述) + "\r\n" + crlf_lines(c.设置);
    return support::utf8_to_gbk(text);
}

导出结果 错误报告_导出(const std::string& 运行目录, const 错误报告内容& 内容,
                       const support::Endpoints& 端点) {
    ORV_例程("错误报告窗口", "导出日志");
    std::string path = platform::join_path(运行目录, 错误报告_导出文件名);
    导出结果 r;
    r.已写入 = platform::write_file_atomic(path, 错误报告_导出字节(内容));
    // Without the file there is nothing to attach, so the browser stays closed.
    if (!r.已写入) {
        r.提示 = "导出日志失败，无法写入 " + path;
        return r;
    }
    r.提示 = "感谢您的反馈! 已导出日志到 " + path + " 请您回复遇到问题时的信息并附上错误日志";
    if (端点.release_thread.empty()) return r;
    // "0" is the failed start. It only adds a hint with the address; 已写入 stays true because the
    // file is there.
    if (platform::进程_启动({"xdg-open", {端点.release_thread}, "", {}}) == "0")
        r.提示 += "\r\n（无法打开浏览器，请手动访问 " + 端点.release_thread + "）";
    return r;
}

bool 错误报告_重新启动() {
    ORV_例程("错误报告窗口", "重新启动程序");
    char program[PATH_MAX];
    if (!platform::崩溃_本程序路径(program, sizeof program)) return false;
    // With no arguments the new process is not taken for the error-report one, which needs
    // "-error".
    return platform::进程_启动({program, {}, "", {}}) != "0";
}

}  // namespace orv
