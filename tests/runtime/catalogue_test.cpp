// Reading the runtime index and manifests, and the rules a manifest's paths and links obey.
#include "runtime/runtime_catalogue.h"

#include <gtest/gtest.h>

#include "runtime/runtime_install.h"

namespace orv::runtime {
namespace {

// Checks how the runtime index and a runtime manifest are read, using JSON text built in the code,
// so no server or folder is needed. index_text and file_entry assemble that text, and both give
// kSha as the hash because an entry must carry a SHA-1 to be usable. Most tests walk a table of
// cases and compare the exact error text as well as the result, so rewording a message in the
// runtime code means changing it here too.
constexpr const char* kSha = "0123456789abcdef0123456789abcdef01234567";

// Puts one and the same version entry under several names, so only the name and the platform
// decide a lookup. java-runtime-delta exists only for linux and java-runtime-new only for
// linux-i386, which shows up a search that ignores the platform.
std::string index_text() {
    std::string entry = std::string(R"([{"manifest":{"sha1":")") + kSha +
                        R"(","size":10,"url":"https://piston-meta.mojang.com/m.json"},)"
                        R"("version":{"name":"21.0.3"}}])";
    return R"({"linux":{"java-runtime-delta":)" + entry +
           R"(,"jre-legacy":[],)"
           R"("bad/name":)" +
           entry + R"(},"linux-i386":{"java-runtime-new":)" + entry + "}}";
}

// A component with an empty version list gives the same message as one not listed at all, while a
// missing platform and unreadable text have messages of their own.
TEST(RuntimeIndex, TheComponentIsFoundForItsPlatformOrTheReasonIsSaid) {
    struct Case {
        std::string text, platform, component;
        bool found;
        std::string error;
    } cases[] = {
        {index_text(), "linux", "java-runtime-delta", true, ""},
        {index_text(), "linux-i386", "java-runtime-new", true, ""},  // a name not known before
        {index_text(), "linux", "java-runtime-new", false,
         "Java 运行时列表中没有 java-runtime-new"},
        {index_text(), "linux", "jre-legacy", false, "Java 运行时列表中没有 jre-legacy"},
        {index_text(), "mac-os", "java-runtime-delta", false, "Java 运行时列表中没有 mac-os 平台"},
        {"<html>", "linux", "java-runtime-delta", false, "Java 运行时列表无法读取"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so the comparison below also proves that a successful
        // lookup leaves the error empty.
        std::string error;
        auto found = 查找运行时(c.text, c.platform, c.component, error);
        EXPECT_EQ(found.has_value(), c.found) << c.platform << " " << c.component;
        EXPECT_EQ(error, c.error) << c.platform << " " << c.component;
        if (found) {
            EXPECT_EQ(found->版本名, "21.0.3");
            EXPECT_EQ(found->清单.大小, 10u);
        }
    }
    // The list leaves out empty entries and names that cannot be a folder.
    std::vector<运行时版本> all = 列出运行时(index_text(), "linux");
    // Of the three linux names, jre-legacy has no version and bad/name contains a slash, which
    // leaves one.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].组件, "java-runtime-delta");
}

// raw_size is pasted in unquoted, as a JSON number. lzma must be empty or begin with a comma,
// because it follows the raw object inside "downloads"; the final braces close "downloads" and the
// entry.
std::string file_entry(const std::string& raw_size, const std::string& lzma) {
    return std::string(R"({"type":"file","executable":true,"downloads":{"raw":{"sha1":")") + kSha +
           R"(","size":)" + raw_size + R"(,"url":"https://x/raw"})" + lzma + "}}";
}

TEST(RuntimeManifest, EntriesAreReadInTheOrderTheyCanBeMade) {
    std::string lzma =
        std::string(R"(,"lzma":{"sha1":")") + kSha + R"(","size":40,"url":"https://x/lz"})";
    // Written in an unhelpful order on purpose: bin/java comes before bin, and lib/a/b before lib.
    // The parsed list must have folders first, each parent before its child, then files, then
    // links.
    std::string text = R"({"files":{"bin/java":)" + file_entry("100", lzma) +
                       R"(,"legal/LICENSE":{"type":"link","target":"../lib/LICENSE"},)"
                       R"("bin/tiny":)" +
                       file_entry("30", lzma) +
                       R"(,"bin":{"type":"directory"},)"
                       R"("lib/a/b":{"type":"directory"},"lib":{"type":"directory"}}})";
    std::string error;
    auto manifest = 解析清单(text, error);
    ASSERT_TRUE(manifest) << error;
    std::vector<std::string> order;
    for (const auto& e : manifest->条目) order.push_back(e.路径);
    EXPECT_EQ(order, (std::vector<std::string>{"bin", "lib", "lib/a/b", "bin/java", "bin/tiny",
                                               "legal/LICENSE"}));
    // The packed variant only when it is the smaller one.
    EXPECT_EQ(下载形式(manifest->条目[3]).地址, "https://x/lz");
    // bin/tiny is 30 bytes raw against 40 packed, so it is fetched raw, while bin/java is 100
    // against 40.
    EXPECT_EQ(下载形式(manifest->条目[4]).地址, "https://x/raw");
    // The total counts the form chosen for each file: 40 for bin/java and 30 for bin/tiny, not 100
    // and 30.
    EXPECT_EQ(下载总大小(*manifest), 40u + 30u);
    EXPECT_TRUE(manifest->条目[3].可执行);
}

// Each case is the inside of a "files" object with a single bad entry. In the backslash case the
// raw string holds a JSON escape, so the path that is read, like the expected message, has one
// backslash.
TEST(RuntimeManifest, AnUnusableEntryRefusesTheWholeManifest) {
    struct Case {
        std::string files, error;
    } cases[] = {
        {R"("../escape":{"type":"directory"})", "路径不安全: ../escape"},
        {R"("/etc/x":{"type":"directory"})", "路径不安全: /etc/x"},
        {R"("bin\\java":{"type":"directory"})", "路径不安全: bin\\java"},
        {R"("bin/java":{"type":"file","downloads":{"raw":{"size":3,"url":"https://x"}}})",
         "文件没有下载地址或 SHA-1: bin/java"},
        {R"("bin/java":{"type":"file"})", "文件没有下载地址: bin/java"},
        {R"("lib/l":{"type":"link"})", "链接没有目标: lib/l"},
        {R"("lib/d":{"type":"device"})", "未知的条目类型 \"device\": lib/d"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(解析清单(R"({"files":{)" + c.files + "}}", error)) << c.files;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // Valid JSON of the wrong shape, an array, is refused as unreadable.
    EXPECT_FALSE(解析清单("[]", error));
    EXPECT_EQ(error, "Java 运行时清单无法读取");
}

// A target counts from the folder that holds the link. legal/java.base/LICENSE lies two folders
// deep, so two ".." steps still end in the runtime folder; legal/LICENSE lies one deep, so the
// second step leaves it. An empty target and one starting with "./" are refused as well.
TEST(RuntimeLinks, OnlyTargetsInsideTheRuntimeFolderAreAllowed) {
    struct Case {
        const char* link;
        const char* target;
        bool inside;
    } cases[] = {
        {"legal/java.base/LICENSE", "../java.desktop/LICENSE", true},
        {"legal/java.base/LICENSE", "../../lib/LICENSE", true},
        {"bin/java2", "java", true},
        {"a/b", "..", true},                  // the runtime folder itself
        {"legal/LICENSE", "../../x", false},  // one above the runtime folder
        {"top", "../x", false},
        {"bin/java", "/usr/bin/java", false},
        // ".." after a name would climb from wherever that name, itself a link, points.
        {"a/b/c", "../d/../../x", false},
        {"a/b", "./x", false},
        {"a/b", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(链接在目录内(c.link, c.target), c.inside) << c.link << " -> " << c.target;
    }
}

TEST(RuntimeCatalogue, VersionNamesAndAddressesAreReadAsTheIndexWritesThem) {
    // A leading "1." is skipped, so 1.8.0_51 gives 8; otherwise the digits at the start count, as
    // in 8u51. A name without a leading number gives 0.
    std::pair<const char*, int> names[] = {{"21.0.3", 21}, {"17.0.8", 17}, {"1.8.0_51", 8},
                                           {"8u51", 8},    {"16", 16},     {"", 0},
                                           {"beta", 0}};
    for (auto [name, major] : names) EXPECT_EQ(名称主版本(name), major) << name;

    // With a mirror set, the scheme and host of a known address are replaced and the path is kept.
    // An address on another host comes back unchanged.
    support::Endpoints ep;
    ep.mirror = "http://127.0.0.1:1";
    ep.official_meta = "launchermeta.mojang.com";
    std::pair<const char*, const char*> addresses[] = {
        {"https://piston-meta.mojang.com/v1/a.json", "http://127.0.0.1:1/v1/a.json"},
        {"http://piston-data.mojang.com/v1/objects/x/java", "http://127.0.0.1:1/v1/objects/x/java"},
        {"https://launchermeta.mojang.com/v1/b.json", "http://127.0.0.1:1/v1/b.json"},
        {"https://example.org/v1/c.json", "https://example.org/v1/c.json"},
    };
    for (auto [from, to] : addresses) EXPECT_EQ(规则_运行时地址(from, ep), to);
}

}  // namespace
}  // namespace orv::runtime
