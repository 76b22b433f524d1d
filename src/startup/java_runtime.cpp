/*
 * Finds Java installations and judges them by the JAVA_VERSION text of their release file, without
 * starting Java. One path takes the first home with a readable version, another lists the homes
 * whose major version can be told; both read versions through the same helpers, where an empty
 * text or 0 means unknown. The remaining functions handle the user's folder list, program names
 * and installer addresses.
 */
#include "startup/java_runtime.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/files.h"
#include "platform/java_locations.h"
#include "platform/java_program_names.h"
#include "platform/system_info.h"
#include "startup/crash_stack.h"
#include "support/ascii.h"
#include "support/regex.h"

namespace orv {

namespace {

// Gives one part more than there are separators, so an empty text yields one empty part and
// parts[0] can be read unchecked.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t end; (end = s.find(sep, start)) != std::string_view::npos; start = end + 1) {
        parts.push_back(s.substr(start, end - start));
    }
    parts.push_back(s.substr(start));
    return parts;
}

// The leading digits as a number; -1 when there are none.
long leading_number(std::string_view s) {
    long value = -1;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A number too large for long sets ec too and so also gives -1.
    return ec == std::errc() && ptr != s.data() ? value : -1;
}

// A Java 8 JDK registers the "jre" folder inside it as its home; the release file lies in the
// JDK's own folder then.
std::string release_text_of(const std::string& home) {
    if (auto text = platform::read_file(home + "/release")) return *text;
    if (home.ends_with("/jre")) {
        return platform::read_file(platform::parent_folder(home) + "/release").value_or("");
    }
    return {};
}

// The home of a "bin" folder given with its trailing '/'.
std::string home_of_bin(std::string bin) {
    while (!bin.empty() && bin.back() == '/') bin.pop_back();
    return platform::parent_folder(bin);
}

}  // namespace

std::string JAVA_取发行版本(std::string_view release_text) {
    正则表达式类 re;
    // The lazy group stops at the first closing quote.
    if (!re.创建("JAVA_VERSION=\"(.*?)\"", release_text)) return {};
    return re.取子匹配文本(1, 1);
}

// "1.8.0_202" gives "1.8", "17.0.2" gives "17", and a text without a leading number gives an empty
// one.
std::string JAVA_版本项(std::string_view version) {
    auto parts = split(version, '.');
    if (parts[0] == "1" && parts.size() > 1) return "1." + std::string(parts[1]);
    long feature = leading_number(parts[0]);
    return feature < 0 ? std::string() : std::to_string(feature);
}

// Without an "_" the first number decides and must be 9 or more. With one, the update counts:
// "1.8.0_202" passes since 8 > 7 and 202 > 100, while "1.8.0_51" and "1.7.0_151" do not. An empty
// version is one part with no number and fails.
bool JAVA_版本合格(std::string_view release_text) {
    std::string version = JAVA_取发行版本(release_text);
    auto parts = split(version, '_');
    if (parts.size() != 2) {
        // From 9 on versions carry the feature number first and no update after "_".
        return parts.size() == 1 && leading_number(split(version, '.')[0]) >= 9;
    }
    auto numbers = split(parts[0], '.');
    if (numbers.size() >= 3 && leading_number(numbers[1]) <= 7) return false;
    return leading_number(parts[1]) > 100;
}

Java信息 JAVA_查找于(const std::vector<std::string>& homes, bool 系统64位) {
    for (const std::string& home : homes) {
        std::string item = JAVA_版本项(JAVA_取发行版本(release_text_of(home)));
        // The order of homes is the preference: the first with a version wins. The bitness is the
        // caller's flag, not read from the Java found.
        if (!item.empty()) return {item, home + "/bin/", 系统64位 ? "x64" : "x86"};
    }
    return {"", "", "x86"};
}

Java信息 JAVA_查找() {
    ORV_例程("JAVA", "JAVA_查找");
    return JAVA_查找于(platform::系统Java目录(), platform::系统_是否64位());
}

bool JAVA_检查版本(const std::string& bin_folder) {
    if (bin_folder.empty()) return false;
    return JAVA_版本合格(release_text_of(home_of_bin(bin_folder)));
}

std::string JAVA_本机程序(const std::string& JAVA路径) {
    auto slash = JAVA路径.find_last_of('/');
    size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    std::string name = ascii_lower(JAVA路径.substr(name_at));
    auto names = platform::java_program_names();
    // Only the two Windows names, in any case, are swapped for the platform's own; another program
    // name comes back unchanged, with its folder.
    std::string_view local = name == "java.exe"    ? names.console
                             : name == "javaw.exe" ? names.windowed
                                                   : std::string_view{};
    if (local.empty()) return JAVA路径;
    return JAVA路径.substr(0, name_at) + std::string(local);
}

int JAVA_主版本(std::string_view version) {
    std::string item = JAVA_版本项(version);
    if (item.starts_with("1.")) item.erase(0, 2);
    long major = leading_number(item);
    // The bounds keep the cast to int in range: "1.8.0_202" gives 8, and 1000 or more counts as
    // unknown.
    return major > 0 && major < 1000 ? static_cast<int>(major) : 0;
}

std::vector<std::string> JAVA_用户目录(std::string_view 设置值) {
    std::vector<std::string> folders;
    for (std::string_view part : split(设置值, ';')) {
        std::string folder(ascii_trim(part));
        // Drops the empty parts that ";;" or a trailing ";" leaves.
        if (!folder.empty()) folders.push_back(std::move(folder));
    }
    return folders;
}

// "/a/;/b" with "/b/" added stays as it is, since trailing slashes are ignored in comparing;
// adding "/c/" gives "/a/;/b;/c". Entries already there keep their spelling, while blanks around
// them and empty parts go.
std::string JAVA_加入用户目录(std::string_view 设置值, std::string_view 目录) {
    auto 去尾斜杠 = [](std::string_view f) {
        while (f.size() > 1 && f.back() == '/') f.remove_suffix(1);
        return f;
    };
    std::vector<std::string> folders = JAVA_用户目录(设置值);
    std::string_view added = 去尾斜杠(ascii_trim(目录));
    bool present =
        added.empty() || std::any_of(folders.begin(), folders.end(),
                                     [&](const std::string& f) { return 去尾斜杠(f) == added; });
    if (!present) folders.emplace_back(added);
    std::string value;
    for (const std::string& f : folders) value += (value.empty() ? "" : ";") + f;
    return value;
}

std::vector<Java安装> JAVA_列出于(const std::vector<std::string>& homes) {
    std::vector<Java安装> found;
    for (const std::string& home : homes) {
        std::string version = JAVA_取发行版本(release_text_of(home));
        int major = JAVA_主版本(version);
        if (major > 0) found.push_back({home, home + "/bin/java", version, major});
    }
    return found;
}

std::vector<Java安装> JAVA_列出(const std::vector<std::string>& 用户目录) {
    return JAVA_列出于(platform::所有Java目录(platform::本机Java查找位置(用户目录)));
}

int JAVA_程序主版本(const std::string& 程序) {
    std::string home = platform::Java目录_取自程序(JAVA_本机程序(程序));
    if (home.empty()) return 0;
    return JAVA_主版本(JAVA_取发行版本(release_text_of(home)));
}

std::string JAVA_取安装包地址(int 是64位, const support::Endpoints& 端点) {
    if (是64位 == 1) return 端点.mirror_api + "/java/jre_x64.exe";
    if (是64位 == 0) return 端点.mirror_api + "/java/jre_x86.exe";
    // A value other than 0 and 1 has no installer.
    return {};
}

}  // namespace orv
