/*
 * Splits a command-line text in one pass, with a single index moving over blanks and then over one
 * argument at a time. The quoted state starts afresh for each argument, and a quote left open runs
 * to the end of the text.
 */
#include "launch/command_split.h"

namespace orv::launch {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> 按命令行分割(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i == text.size()) return out;
        std::string arg;
        bool quoted = false;
        while (i < text.size() && (quoted || !blank(text[i]))) {
            if (text[i] == '\\') {
                size_t slashes = 0;
                for (; i < text.size() && text[i] == '\\'; ++i) ++slashes;
                bool before_quote = i < text.size() && text[i] == '"';
                // Two backslashes before a quote add one and leave the quote to the next round as
                // a delimiter; three add one and a literal quote.
                arg.append(before_quote ? slashes / 2 : slashes, '\\');
                if (before_quote && slashes % 2 == 1) arg += text[i++];  // \" is a quote
                continue;
            }
            if (text[i] != '"') {
                arg += text[i++];
            } else if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                arg += '"';  // "" inside quotes
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
        }
        out.push_back(std::move(arg));
    }
}

}  // namespace orv::launch
