#include "launch/debug_script.h"

#include "launch/command_line.h"
#include "launch/game_monitor.h"
#include "platform/files.h"
#include "platform/process.h"

namespace orv::launch {

namespace {

// Every line of `text` as a comment line.
std::string comment(std::string_view text) {
    std::string out = "# ";
    for (char c : text) out += c == '\n' ? std::string("\n# ") : std::string(1, c);
    return out + "\n";
}

// A here-document delimiter that is no line of `body`, quoted so the body is taken literally.
std::string delimiter_for(const std::string& body) {
    std::string word = "ORV_GAME_ARGUMENTS";
    while (body.starts_with(word + "\n") || body.find("\n" + word + "\n") != std::string::npos)
        word += "_";
    return word;
}

}  // namespace

std::string 生成调试脚本(const 调试启动命令& 命令) {
    // Every argument is one single-quoted sh word: nothing in descriptor text is interpreted.
    std::string java_line = platform::sh_命令文本(命令.程序, 命令.参数);

    std::string s;
    s += "#!/bin/sh\n";
    s += "# OrvLauncher 调试启动: 游戏的输出写入本脚本旁的 调试日志.txt, 运行后删除本脚本。\n";
    if (!命令.说明.empty()) s += "# 完整的启动命令（登录令牌已隐去）:\n" + comment(命令.说明);
    s += "umask 077\n";
    s += "here=$(cd -- \"$(dirname -- \"$0\")\" && pwd) || exit 1\n";
    s += "self=\"$here/$(basename -- \"$0\")\"\n";
    s += "log=\"$here/" + std::string(调试日志名) + "\"\n";
    s += "appdata=" + platform::sh_引用(命令.appdata) + "\n";
    s += "export appdata\n";
    s += "if cd -- " + platform::sh_引用(命令.工作目录) + "; then\n";
    // The log receives the token: whatever stands at its name (a link planted there) is
    // removed, and noclobber makes the redirection create the file anew (owner-only, by the
    // umask) instead of opening something put back in between.
    s += "  rm -f -- \"$log\"\n";
    s += "  set -C\n";
    if (命令.标准输入) {
        std::string end = delimiter_for(*命令.标准输入);
        s += "  " + java_line + " > \"$log\" 2>&1 <<'" + end + "'\n";
        s += *命令.标准输入;
        if (!命令.标准输入->ends_with('\n')) s += "\n";
        s += end + "\n";
    } else {
        s += "  " + java_line + " > \"$log\" 2>&1\n";
    }
    s += "fi\n";
    s += "if [ -t 0 ]; then printf '%s' '按回车键继续...'; read -r _; fi\n";
    s += "rm -f -- \"$self\"\n";
    return s;
}

std::string 写调试脚本(const std::string& 运行目录, const 调试启动命令& 命令) {
    std::string path = platform::join_path(运行目录, 调试脚本名);
    if (!platform::write_private_file(path, 生成调试脚本(命令), 0700)) return {};
    return path;
}

void 运行调试脚本(const std::string& 脚本, const std::string& 运行目录, std::stop_token 停止,
                  const std::string& 外壳) {
    // The script's pause is for a terminal of its own, not the launcher's: stdin is emptied.
    // The path travels as $0, never as part of the command text. The outer shell only puts
    // the script in the background and ends at once, so waiting for it leaves no zombie
    // behind and the script itself belongs to init.
    long pid = 进程号(platform::进程_启动(
        {外壳, {"-c", "/bin/sh \"$0\" </dev/null >/dev/null 2>&1 &", 脚本}, 运行目录, {}}));
    if (pid > 0) ShellWait(pid, std::chrono::milliseconds(10), 停止);
}

}  // namespace orv::launch
