/*
 * Handles the terminal side of message boxes and downloads, all on stderr. A box settles on a
 * button number counted from 1, taken from the options, a typed line or the default. A download
 * gets a port that prints title, note and bar as updates arrive, and a stop source that joins
 * Ctrl-C with the caller's stop request. Failed files are listed by a separate call afterwards.
 */
#include "cli/terminal_ui.h"

#include <algorithm>
#include <cstdio>

#include "cli/commands.h"
#include "platform/terminal.h"
#include "support/visible_text.h"

namespace orv::cli {

namespace {

std::string 按钮文本(const 信息框参数& p, int n) {
    // A number outside 1..size, such as a default of 0, gives an empty caption instead of an
    // access past the list.
    if (n < 1 || static_cast<size_t>(n) > p.按钮.size()) return {};
    return 可见文本(p.按钮[static_cast<size_t>(n - 1)]);
}

// A typed answer: the button's number or its caption (blanks around it ignored).
int 解析回答(const 信息框参数& p, std::string typed) {
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    while (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
    for (size_t i = 0; i < p.按钮.size(); ++i) {
        std::string caption = p.按钮[i];
        while (!caption.empty() && caption.back() == ' ') caption.pop_back();
        if (typed == std::to_string(i + 1) || typed == caption) return static_cast<int>(i + 1);
    }
    // No button has number 0, so the caller reads it as "not understood" and asks again.
    return 0;
}

}  // namespace

终端回答 终端回答_取自(const 命令环境& env) {
    if (env.有("--yes")) return 终端回答::是;
    if (env.有("--no")) return 终端回答::否;
    return 终端回答::询问;
}

信息框结果 终端信息框(const 信息框参数& p, 终端回答 回答, std::stop_token 停止) {
    信息框结果 r;
    // Set before any question, so each path that picks nothing ends on the default.
    r.按钮 = p.默认按钮;
    int count = static_cast<int>(p.按钮.size());
    // A message may quote names and server texts: their controls are shown, not obeyed.
    std::fprintf(stderr, "\n%s\n%s\n", 可见文本(p.标题).c_str(), 可见文本(p.文本, "\n\t").c_str());
    // With a single button there is nothing to choose: --yes and --no are ignored and no answer is
    // awaited.
    if (count > 1 && 回答 != 终端回答::询问) {
        r.按钮 = 回答 == 终端回答::是 ? 1 : count;
    } else if (count > 1 && platform::stdin_is_terminal()) {
        for (int i = 1; i <= count; ++i)
            std::fprintf(stderr, "  %d) %s\n", i, 按钮文本(p, i).c_str());
        for (;;) {
            if (p.倒计时秒 > 0)
                std::fprintf(stderr, "请选择 (%d 秒后选 %d): ", p.倒计时秒, p.默认按钮);
            else
                std::fprintf(stderr, "请选择 (回车选 %d): ", p.默认按钮);
            auto typed = platform::read_line(p.倒计时秒, 停止);
            // No line or an empty one keeps the default. An unknown answer loops, and the next
            // wait gets the full countdown again.
            if (!typed || typed->empty()) break;
            if (int n = 解析回答(p, *typed)) {
                r.按钮 = n;
                break;
            }
        }
    }
    std::fprintf(stderr, "-> %s\n", 按钮文本(p, r.按钮).c_str());
    return r;
}

终端下载界面::终端下载界面(终端回答 回答) : 回答_(回答), 终端_(platform::stderr_is_terminal()) {}

namespace {

void 打印行(const std::string& 文本) {
    std::fprintf(stderr, "%s\n", 可见文本(文本).c_str());
}

}  // namespace

void 终端下载界面::显示(const download::下载进度& 进度) {
    // Held for the whole update, so title, note and bar stay together if updates come from several
    // threads.
    std::lock_guard lock(锁_);
    if (已结束_) return;
    if (进度.标题 != 标题_) 打印行(标题_ = 进度.标题);
    // An emptied note is remembered but not printed, so the same note coming back later is printed
    // again.
    if (进度.说明 != 说明_ && !(说明_ = 进度.说明).empty()) 打印行(说明_);
    画(进度);
    if (进度.已关闭) {
        if (终端_) std::fprintf(stderr, "\n");
        已结束_ = true;
    }
}

// One line redrawn in place on a terminal; elsewhere (logs) a line every five seconds and the
// last one.
void 终端下载界面::画(const download::下载进度& 进度) {
    auto now = std::chrono::steady_clock::now();
    // The closing update skips the five-second wait, so a log also gets the final state.
    if (!终端_ && !进度.已关闭 && now - 上次输出_ < std::chrono::seconds(5)) return;
    上次输出_ = now;
    constexpr int width = 30;
    int percent = std::clamp(进度.百分比, 0, 100);
    // Rounds down: 45 percent gives 45 * 30 / 100 = 13 marks and 17 dots.
    int filled = percent * width / 100;
    std::string bar = "[" + std::string(static_cast<size_t>(filled), '#') +
                      std::string(static_cast<size_t>(width - filled), '.') + "]";
    std::fprintf(stderr, "%s%s %3d%%  %s  %s%s", 终端_ ? "\r" : "", bar.c_str(), percent,
                 进度.进度文本.c_str(), 进度.速度.c_str(), 终端_ ? "\033[K" : "\n");
}

bool 终端运行下载(download::下载请求& 请求, 终端回答 回答, const download::下载选项& 选项,
                  std::stop_token 停止) {
    终端下载界面 port(回答);
    std::stop_source stop;
    // A stop requested before this point still counts: the callback then runs at once, during
    // construction.
    std::stop_callback pass_on(停止, [&] { stop.request_stop(); });
    platform::interrupt_watch ctrl_c([&] { stop.request_stop(); });
    return download::运行下载(请求, port, 选项, stop.get_token());
}

size_t 打印失败(const download::下载请求& 请求) {
    if (请求.失败表.empty()) return 0;
    std::fprintf(stderr, "\n%zu 个文件下载失败:\n", 请求.失败表.size());
    for (const auto& f : 请求.失败表)
        std::fprintf(stderr, "  %s\n    地址: %s\n    原因: %s\n", 可见文本(f.路径).c_str(),
                     可见文本(f.地址).c_str(), 可见文本(原因说明(f.原因)).c_str());
    return 请求.失败表.size();
}

std::string 原因说明(const std::string& 原因) {
    // Without the cast, a signed char would make UTF-8 bytes negative and pass them as ASCII.
    bool ascii = std::all_of(原因.begin(), 原因.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii || 原因.empty()) return 原因;
    if (原因.starts_with("HTTP ")) return "服务器回答 " + 原因;
    return "网络库报告（原文）: " + 原因;
}

}  // namespace orv::cli
