#include "support/profile_file.h"

#include <vector>

#include "platform/files.h"
#include "platform/profile_lock.h"
#include "platform/write_failure.h"
#include "support/ascii.h"
#include "support/text_encoding.h"

namespace orv::support {

using platform::path_exists;
using platform::profile_is_outside_link;
using platform::read_file;
using support::gbk_to_utf8;
using support::utf8_to_gbk;
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// An editor that saved the file as UTF-8 put a byte-order mark in front: the text after it is
// UTF-8 and is read as such (it is written back as GBK, like every other file). Without the
// mark the content is taken as it is.
std::string_view file_text(std::string_view content, std::string& converted) {
    if (!content.starts_with(kUtf8Mark)) return content;
    converted = utf8_to_gbk(content.substr(kUtf8Mark.size()));
    return converted;
}

// Lines end in CR LF, LF or a lone CR (an old Mac editor's files); the last line may have no
// end at all.
std::vector<std::string_view> split_lines(std::string_view content) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = content.size();
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
        if (end < content.size() && content[end] == '\r' && start < content.size() &&
            content[start] == '\n')
            ++start;
    }
    return lines;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Compares a GBK name from the file with a UTF-8 name, folding ASCII letters only. The file's
// name is converted first so that GBK trail bytes are never mistaken for letters.
bool same_name(std::string_view gbk_name, std::string_view utf8_name) {
    return ascii_equal_ignoring_case(gbk_to_utf8(trim(gbk_name)), trim(utf8_name));
}

// The section name of a "[name]" line, or nothing.
bool section_of(std::string_view line, std::string_view* name) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return false;
    size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    // A key may begin with a bracket (a version named "[Forge]1.12.2" is a key of its own): a
    // line with "=" after the bracket is that key, not a section, or the setting never reads
    // back and every write appends another copy.
    if (line.find('=', close) != std::string_view::npos) return false;
    *name = line.substr(1, close - 1);
    return true;
}

// Splits "key=value"; false for a line without "=".
bool key_of(std::string_view line, std::string_view* key, std::string_view* value) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    *key = line.substr(0, eq);
    *value = line.substr(eq + 1);
    return true;
}

// The value as the profile functions return it: blanks and one pair of quotes removed, cut at
// the value limit without splitting a GBK character.
std::string read_value(std::string_view raw) {
    raw = trim(raw);
    if (raw.size() >= 2 && ((raw.front() == '"' && raw.back() == '"') ||
                            (raw.front() == '\'' && raw.back() == '\''))) {
        raw = raw.substr(1, raw.size() - 2);
    }
    if (raw.size() > kProfileValueLimit) {
        size_t cut = 0;
        while (cut < raw.size()) {
            size_t step = static_cast<unsigned char>(raw[cut]) >= 0x81 ? 2 : 1;
            if (cut + step > kProfileValueLimit) break;
            cut += step;
        }
        raw = raw.substr(0, cut);
    }
    return gbk_to_utf8(raw);
}

std::string one_line(std::string_view value) {
    std::string v(value);
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    return v;
}

}  // namespace

ProfileSession::ProfileSession(std::string file) : file_(std::move(file)), lock_(file_) {}

std::string ProfileSession::read(std::string_view section, std::string_view key) const {
    return profile_read(file_, section, key);
}

bool ProfileSession::write(std::string_view section, std::string_view key, std::string_view value) {
    failure_ = why_not_writable();
    if (!failure_.empty()) return false;
    auto content = read_file(file_);
    // A file that is there but cannot be read must not be replaced by one holding a single key.
    if (!content && path_exists(file_)) {
        failure_ = "无法读取 " + file_;
        return false;
    }
    failure_ = platform::write_file_atomic_reason(
        file_, profile_update(content.value_or(std::string()), section, key, value));
    return failure_.empty();
}

std::string ProfileSession::why_not_writable() const {
    if (!lock_.held()) {
        // The lock file sits beside the file: its failure is the folder's.
        return lock_.busy() ? "设置文件正被其他程序占用: " + file_
                            : platform::write_failure_text(lock_.error(), file_);
    }
    if (profile_is_outside_link(file_))
        return "设置文件是指向其所在文件夹以外的链接，不会写入: " + file_;
    return {};
}

std::string profile_find(std::string_view raw, std::string_view section, std::string_view key) {
    std::string converted;
    std::string_view content = file_text(raw, converted);
    bool in_section = false;
    for (std::string_view line : split_lines(content)) {
        std::string_view name, k, v;
        if (section_of(line, &name)) {
            in_section = same_name(name, section);
        } else if (in_section && key_of(line, &k, &v) && same_name(k, key)) {
            return read_value(v);
        }
    }
    return {};
}

std::string profile_update(std::string_view raw, std::string_view section, std::string_view key,
                           std::string_view value) {
    std::string converted;
    std::string_view content = file_text(raw, converted);
    std::vector<std::string_view> lines = split_lines(content);
    std::string new_line = utf8_to_gbk(one_line(trim(key))) + "=" + utf8_to_gbk(one_line(value));
    bool in_section = false, done = false;
    size_t insert_at = std::string::npos;  // after the last non-blank line of the section
    std::string out;
    out.reserve(content.size() + new_line.size() + 32);
    auto flush_pending = [&](std::string& o) {
        if (insert_at != std::string::npos && !done) {
            o.insert(insert_at, new_line + "\r\n");
            done = true;
        }
    };
    for (std::string_view line : lines) {
        std::string_view name, k, v;
        if (section_of(line, &name)) {
            if (in_section) flush_pending(out);
            in_section = !done && same_name(name, section);
            out.append(line).append("\r\n");
            if (in_section) insert_at = out.size();
            continue;
        }
        if (in_section && !done && key_of(line, &k, &v) && same_name(k, key)) {
            out.append(new_line).append("\r\n");
            done = true;
            continue;
        }
        out.append(line).append("\r\n");
        if (in_section && !trim(line).empty()) insert_at = out.size();
    }
    if (in_section) flush_pending(out);
    if (!done) out += "[" + utf8_to_gbk(one_line(trim(section))) + "]\r\n" + new_line + "\r\n";
    return out;
}

std::string profile_read(const std::string& file, std::string_view section, std::string_view key) {
    auto content = read_file(file);
    if (!content) return {};
    return profile_find(*content, section, key);
}

bool profile_write(const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value, std::string* failure) {
    ProfileSession session(file);
    bool written = session.write(section, key, value);
    if (failure) *failure = session.failure();
    return written;
}

}  // namespace orv::support
