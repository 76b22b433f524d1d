// orv-man-breaks IN OUT: copies a manual page, putting a break point (\:) between two Chinese
// characters. Chinese has no blanks, and troff breaks lines only at blanks: without these a
// paragraph overflows the terminal and troff warns "can't break line" for each such line.
// No break comes before closing punctuation or after opening punctuation, and comment and
// .TH lines are copied unchanged. Where a Chinese sentence goes on in the next source line,
// the lines are joined (\c) instead of by a blank, as Chinese puts none between characters.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Decodes the UTF-8 character at text[i]; its length goes to length (1 for a stray byte).
char32_t decode(std::string_view text, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) length = 1;
    if (length == 1) return lead;
    char32_t c = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return c;
}

bool wide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool closing(char32_t c) {
    return std::u32string_view(U"，。、；：！？）」』】》”’…").find(c) != std::u32string_view::npos;
}

bool opening(char32_t c) {
    return std::u32string_view(U"（「『【《“‘").find(c) != std::u32string_view::npos;
}

bool copied_as_is(std::string_view line) {
    return line.starts_with(".\\\"") || line.starts_with("'\\\"") || line.starts_with(".TH");
}

bool text_line(std::string_view line) {
    return !line.empty() && line[0] != '.' && line[0] != '\'';
}

// Text and font-change lines (.B, .IR, ...) whose words flow on into the next line.
bool flowing_line(std::string_view line) {
    if (text_line(line)) return true;
    const size_t blank = line.find(' ');
    const std::string_view name = line.substr(0, blank);
    return blank != std::string_view::npos && name.size() <= 3 &&
           name.find_first_not_of(".BIR") == std::string_view::npos;
}

char32_t first_character(std::string_view line) {
    size_t length = 1;
    return line.empty() ? 0 : decode(line, 0, length);
}

char32_t last_character(std::string_view line) {
    size_t i = line.size();
    while (i > 0 && (static_cast<unsigned char>(line[i - 1]) & 0xC0) == 0x80) --i;
    size_t length = 1;
    return i == 0 ? 0 : decode(line, i - 1, length);
}

bool break_between(char32_t a, char32_t b) {
    return wide(a) && wide(b) && !closing(b) && !opening(a);
}

// The line with break points; previous is the character the line continues (0 at a new line).
std::string with_breaks(std::string_view line, char32_t previous) {
    if (copied_as_is(line)) return std::string(line);
    std::string out;
    for (size_t i = 0; i < line.size();) {
        size_t length = 1;
        const char32_t c = decode(line, i, length);
        if (break_between(previous, c)) out += "\\:";
        out.append(line.substr(i, length));
        previous = c;
        i += length;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: orv-man-breaks IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "orv-man-breaks: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    std::ostringstream page;
    char32_t carried = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string_view next = i + 1 < lines.size() ? std::string_view(lines[i + 1]) : "";
        page << with_breaks(line, carried);
        carried = 0;
        const char32_t last = last_character(line);
        // Chinese going on in the next text line, or punctuation before a font change;
        // never a .TP tag, which stands apart from its paragraph.
        const bool tag = i > 0 && lines[i - 1].starts_with(".TP");
        const bool joins =
            !copied_as_is(line) && !tag && flowing_line(line) &&
            ((wide(last) && text_line(next) && (wide(first_character(next)) || closing(last))) ||
             (text_line(line) && (opening(last) || closing(last)) && flowing_line(next)));
        if (joins) {
            page << "\\c";
            if (text_line(next)) carried = last;
        }
        page << '\n';
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page.str();
    if (!out.flush()) {
        std::cerr << "orv-man-breaks: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
