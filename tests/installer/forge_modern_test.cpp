// Installers with processors against a loopback mirror. A shell script stands in for Java: it
// plays the processor the jar's manifest names, so the tests see the exact command line the
// install builds, the outputs checked, and what a failing or hostile profile leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "download/part_file.h"
#include "installer/forge_modern.h"
#include "installer/install_fixture.h"
#include "launch/version_list.h"
#include "platform/files.h"

namespace orv::test {
namespace {

using installer::安装结局;
using installer::目录种类;
using json = nlohmann::json;

// A Forge catalogue entry with its five fields: game version, name, build version, date and
// branch. The first and third make up the "1.0-5.0" in the installer's address below.
constexpr const char* kRow = "1.0|x|5.0|m|null";
constexpr const char* kInstaller =
    "/maven/net/minecraftforge/forge/1.0-5.0/forge-1.0-5.0-installer.jar";
// This id comes from the installer's version.json, not from the row, and it names the installed
// version's folder and descriptor.
constexpr const char* kVersion = "1.0-forge-5.0";
constexpr const char* kSource = "source data";

bool has_line_with(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Sets up a complete, working install: the vanilla game, a fake Java, one processor jar and the
// profile tying them together. Tests change `profile` or the environment and then call
// `install_forge`, which packs the profile as it stands at that moment.
class ForgeModernTest : public InstallTest {
  protected:
    ForgeModernTest() {
        serve_vanilla("1.0");
        // "Write" puts its data file, side and game version into its output; "Fail" speaks
        // twelve lines and exits 1. Every run is counted.
        const std::string java = run / "fake-java";
        // The first `shift` drops the class path option, then the script takes the class path and
        // the main class; what is left are the processor's own arguments. For "proc.Write" these
        // are the output file, the data file, the side and the game version, so the output reads
        // "source data client 1.0" without a line end. The expected SHA-1 in the profile is taken
        // from exactly that text.
        platform::write_file_atomic(
            java,
            "#!/bin/sh\n"
            "echo run >> '" +
                (run / "java-runs") +
                "'\n"
                "shift; cp=\"$1\"; shift; main=\"$1\"; shift\n"
                "case \"$main\" in\n"
                "proc.Write) mkdir -p \"$(dirname \"$1\")\"; printf '%s %s %s' \"$(cat \"$2\")\" "
                "\"$3\" \"$4\" > \"$1\"\n"
                "  echo \"wrote $1 with $cp\" ;;\n"
                "proc.Fail) for i in 1 2 3 4 5 6 7 8 9 10 11 12; do echo \"line $i\"; done\n"
                "  exit 1 ;;\n"
                "esac\n");
        ::chmod(java.c_str(), 0755);
        env.JAVA路径 = java;
        // The command line has no main class of its own to go by: it is read from this manifest,
        // and it selects the branch of the script.
        proc_jar = zip_bytes(
            {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\nMain-Class: proc.Write\r\n"}});
        mirror.put("/maven/org/demo/proc/1.0/proc-1.0.jar", proc_jar);
        // Data values come in three forms: square brackets hold a Maven name, single quotes hold
        // literal text, and a leading slash names a file inside the installer. OUT thus becomes
        // "libraries/org/demo/out/1.0/out-1.0-client.jar". The second processor is for the server
        // only and its jar is in no library list, so trying to run it on the client would fail.
        profile = {
            {"minecraft", "1.0"},
            {"json", "/version.json"},
            {"data",
             {{"OUT", {{"client", "[org.demo:out:1.0:client]"}, {"server", "[x:y:1]"}}},
              {"OUT_SHA",
               {{"client", "'" + download::数据SHA1(std::string(kSource) + " client 1.0") + "'"}}},
              {"SRC", {{"client", "/data/client.lzma"}}}}},
            {"libraries",
             {library("org.demo:proc:1.0", "org/demo/proc/1.0/proc-1.0.jar", proc_jar, true),
              library("org.demo:cp:1.0", "org/demo/cp/1.0/cp-1.0.jar", "class path", false)}},
            {"processors",
             {{{"jar", "org.demo:proc:1.0"},
               {"classpath", {"org.demo:cp:1.0"}},
               {"args", {"{OUT}", "{SRC}", "{SIDE}", "{MINECRAFT_VERSION}"}},
               {"outputs", {{"{OUT}", "{OUT_SHA}"}}}},
              {{"sides", {"server"}}, {"jar", "org.demo:absent:1.0"}}}}};
    }

    // With `served` false the address is empty, and the library has to come from the "maven/"
    // folder packed inside the installer.
    json library(const std::string& name, const std::string& path, const std::string& bytes,
                 bool served) const {
        return {{"name", name},
                {"downloads",
                 {{"artifact",
                   {{"path", path},
                    {"url", served ? mirror.base() + "/maven/" + path : ""},
                    {"sha1", download::数据SHA1(bytes)},
                    {"size", bytes.size()}}}}}};
    }

    void serve_installer() {
        mirror.put(
            kInstaller,
            zip_bytes({{"install_profile.json", profile.dump()},
                       {"version.json", R"({"id":")" + std::string(kVersion) +
                                            R"(","inheritsFrom":"1.0","mainClass":"f.Main"})"},
                       {"data/client.lzma", kSource},
                       {"maven/org/demo/cp/1.0/cp-1.0.jar", "class path"}}));
    }

    // Each install starts without a work folder, as after the window or command that ran the
    // last one.
    installer::安装结果 install_forge() {
        installer::删除工作目录(env.游戏目录);
        serve_installer();
        return install(目录种类::Forge, kRow);
    }

    // The script adds one line per start, so line breaks count runs. No file means that Java never
    // ran.
    int java_runs() const {
        auto text = platform::read_file(run / "java-runs").value_or("");
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    // Looks for the descriptor itself, since a folder without it would not be a usable version.
    bool version_listed() const {
        return platform::file_exists(
            game("versions/" + std::string(kVersion) + "/" + kVersion + ".json"));
    }

    std::string proc_jar;
    json profile;
};

TEST_F(ForgeModernTest, ProcessorRunsItsOutputIsCheckedAndASecondInstallSkipsIt) {
    auto r = install_forge();
    ASSERT_EQ(r.结局, 安装结局::已安装) << (ui.box_texts().empty() ? "" : ui.box_texts().back());
    EXPECT_EQ(r.版本, kVersion);
    EXPECT_TRUE(version_listed());
    const std::string out = game("libraries/org/demo/out/1.0/out-1.0-client.jar");
    // Proves that the placeholders were replaced in the right order: data file, side, game
    // version.
    EXPECT_EQ(platform::read_file(out).value_or(""), std::string(kSource) + " client 1.0");
    EXPECT_EQ(platform::read_file(game("libraries/org/demo/cp/1.0/cp-1.0.jar")), "class path");
    EXPECT_EQ(java_runs(), 1);  // the server-only processor never ran
    auto lines = ui.lines();
    // The processor's own jar comes first on the class path, followed by its `classpath` entries,
    // joined with a colon.
    EXPECT_TRUE(has_line_with(lines, "wrote " + out + " with " +
                                         game("libraries/org/demo/proc/1.0/proc-1.0.jar") + ":" +
                                         game("libraries/org/demo/cp/1.0/cp-1.0.jar")));
    EXPECT_EQ(ui.box_texts().back(), std::string(kVersion) + "版本已安装完成\r\n\r\n");

    // Only the work folder is removed in between. The output is still in place with the right
    // SHA-1, so the processor is skipped and the run count stays at 1.
    auto again = install_forge();
    EXPECT_EQ(again.结局, 安装结局::已安装);
    EXPECT_EQ(java_runs(), 1);
    EXPECT_TRUE(has_line_with(ui.lines(), "处理器 1: 输出已存在，跳过"));
    EXPECT_EQ(mirror.gets("/maven/org/demo/proc/1.0/proc-1.0.jar"), 1);  // present and matching
}

TEST_F(ForgeModernTest, AFailingProcessorEndsTheInstallWithoutAVersion) {
    struct Case {
        const char* what;
        // Runs after the good profile and Java path have been saved, so a change may overwrite
        // either freely.
        std::function<void()> change;
        std::vector<std::string> in_message, not_in_message;
    };
    const std::vector<Case> cases = {
        {"no Java set", [this] { env.JAVA路径.clear(); }, {"没有找到 Java"}, {}},
        {"wrong output SHA-1",
         [this] { profile["data"]["OUT_SHA"]["client"] = "'" + std::string(40, 'a') + "'"; },
         {"处理器 1 的输出校验不符", "out-1.0-client.jar"},
         {}},
        {"exit status 1",
         [this] {
             // This manifest uses bare line feeds and has only the one line, unlike the usual
             // jar's.
             proc_jar = zip_bytes({{"META-INF/MANIFEST.MF", "Main-Class: proc.Fail\n"}});
             // The new jar must be served and its library entry rebuilt with the new SHA-1;
             // otherwise the download check would fail before the processor starts. Neither
             // `proc_jar` nor the mirror's copy is put back afterwards, so this case has to stay
             // last.
             mirror.put("/maven/org/demo/proc/1.0/proc-1.0.jar", proc_jar);
             profile["libraries"][0] =
                 library("org.demo:proc:1.0", "org/demo/proc/1.0/proc-1.0.jar", proc_jar, true);
         },
         {"处理器 1 失败，退出状态 1", "\nline 3\n", "\nline 12"},
         {"line 2\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json saved = profile;
        // The Java path lives in the environment and not in the profile, so it is saved and
        // restored separately. The checks in between are non-fatal, which lets each round reach
        // the restore.
        const std::string java = env.JAVA路径;
        c.change();
        auto r = install_forge();
        EXPECT_EQ(r.结局, 安装结局::失败);
        EXPECT_FALSE(version_listed());
        const std::string box = ui.box_texts().back();
        for (const std::string& part : c.in_message)
            EXPECT_NE(box.find(part), std::string::npos) << box;
        for (const std::string& part : c.not_in_message)
            EXPECT_EQ(box.find(part), std::string::npos) << box;
        profile = saved;
        env.JAVA路径 = java;
        // The first case's run left a correct output, which would let the next skip its run.
        platform::remove_file(game("libraries/org/demo/out/1.0/out-1.0-client.jar"));
    }
}

// Each case bends one path-like value of an otherwise working profile, so the failure can only
// come from that value.
TEST_F(ForgeModernTest, AHostileProfileFailsWithNothingOutside) {
    const std::vector<std::pair<const char*, std::function<void(json&)>>> cases = {
        {"library path with ..",
         [](json& p) {
             p["libraries"][1]["downloads"]["artifact"]["path"] = "../../../orv-evil.jar";
         }},
        {"absolute library path",
         [](json& p) { p["libraries"][1]["downloads"]["artifact"]["path"] = "/tmp/orv-evil.jar"; }},
        {"library name leaving its folder",
         [](json& p) {
             // Without an explicit path, the place of the library is worked out from its name, so
             // the name has to be checked just as strictly.
             p["libraries"][1]["downloads"]["artifact"].erase("path");
             p["libraries"][1]["name"] = "org.demo:../../..:orv-evil";
         }},
        {"data path with ..", [](json& p) { p["data"]["SRC"]["client"] = "/../../orv-evil"; }},
        {"absolute data path", [](json& p) { p["data"]["SRC"]["client"] = "//tmp/orv-evil"; }},
        {"maven data outside", [](json& p) { p["data"]["OUT"]["client"] = "[..:..:..]"; }},
        {"maven argument outside",
         [](json& p) { p["processors"][0]["args"][0] = "[org.demo:../../../..:orv-evil]"; }},
        {"output outside the game folder",
         [](json& p) {
             // A quoted literal is used as it stands, which makes this output an absolute path
             // with no Maven name or installer entry involved.
             p["processors"][0]["outputs"] = {{"'/tmp/orv-evil'", "{OUT_SHA}"}};
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        json saved = profile;
        change(profile);
        auto r = install_forge();
        profile = saved;
        EXPECT_EQ(r.结局, 安装结局::失败);
        EXPECT_FALSE(version_listed());
        // No round may start Java at all: the bad value is refused before the first processor
        // runs.
        EXPECT_EQ(java_runs(), 0);
        // Some cases aim at a name with ".jar" and others at one without, so both are searched for
        // every time.
        EXPECT_TRUE(found_outside_work("orv-evil.jar").empty());
        EXPECT_TRUE(found_outside_work("orv-evil").empty());
        EXPECT_NE(ui.box_texts().back().find("安装失败"), std::string::npos)
            << ui.box_texts().back();
    }
}

// A profile or descriptor the install cannot take as it stands (too large to hold, nested too
// deep, a version id that is no name) ends it with a message that says so, before anything is
// fetched, run or written.
TEST_F(ForgeModernTest, AnUnreadableProfileOrAnIdThatIsNoNameFailsBeforeAnythingIsWritten) {
    // Two million characters are far fewer than the 9 MiB of the case for size, so here it is the
    // depth that stops the reading. The two cases expect different messages for that reason.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // Begins with the quote that closes the id, so it completes a text cut off in the middle of
    // the id. In the raw strings below, the escapes stay as written and only the JSON parser turns
    // them into a line break or a NUL.
    const std::string descriptor_tail = R"(","inheritsFrom":"1.0","mainClass":"f.Main"})";
    const struct {
        const char* what;
        // An empty `profile_text` or `version_text` stands for the good one, so each case spoils
        // just one of the two files.
        std::string profile_text, version_text, shown;
    } cases[] = {
        {"profile larger than an installer's profile can be", std::string(9 << 20, ' '), "",
         "这一项解压后过大"},
        {"profile nested a million deep", deep, "", "层次过深"},
        {"id with a line break", "", R"({"id":"1.0-forge\nfake)" + descriptor_tail,
         "版本名不可用: 1.0-forge\\nfake"},
        {"id with NUL", "", R"({"id":"1.0-forge\u0000-tail)" + descriptor_tail,
         "版本名不可用: 1.0-forge\\0-tail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        installer::删除工作目录(env.游戏目录);
        const std::string version = c.version_text.empty()
                                        ? R"({"id":")" + std::string(kVersion) + descriptor_tail
                                        : c.version_text;
        // The installer is packed by hand with only these two entries. The data file and the
        // bundled library are left out, as the refusal has to come before either is needed.
        mirror.put(kInstaller,
                   zip_bytes({{"install_profile.json",
                               c.profile_text.empty() ? profile.dump() : c.profile_text},
                              {"version.json", version}}));
        // Clears the counts of the round before, so the check below speaks for this install alone.
        mirror.reset_counts();
        auto r = install(目录种类::Forge, kRow);
        EXPECT_EQ(r.结局, 安装结局::失败);
        EXPECT_NE(ui.box_texts().back().find(c.shown), std::string::npos) << ui.box_texts().back();
        EXPECT_EQ(mirror.gets("/maven/org/demo/proc/1.0/proc-1.0.jar"), 0);
        EXPECT_EQ(java_runs(), 0);
        // Only the plain game may be listed. An id with a line break must not slip in as one more
        // name, or as two.
        EXPECT_EQ(launch::加入版本(env.游戏目录), std::vector<std::string>{"1.0"});
        // Not even the folder for the profile's libraries may have been created.
        EXPECT_FALSE(platform::folder_exists(game("libraries/org/demo")));
    }
}

// The dots of the group become folders, then follow the artifact, the version and a file named
// after both. A fourth part is appended as "-client", and "@zip" replaces the default "jar"
// ending.
TEST(ForgeModernParts, MavenNamesAndManifests) {
    EXPECT_EQ(installer::maven路径("a.b:c:1.0"), "a/b/c/1.0/c-1.0.jar");
    EXPECT_EQ(installer::maven路径("a.b:c:1.0:client@zip"), "a/b/c/1.0/c-1.0-client.zip");
    // Covers too few and too many parts, an empty part, a "..", and slashes in the ending, the
    // group or the artifact. Each one gives no path rather than a repaired one.
    for (const char* bad :
         {"a:b", "a:b:c:d:e", "a::1", "a:..:1", "a:b:1@../x", "/a:b:1", "a:b/c:1"})
        EXPECT_FALSE(installer::maven路径(bad)) << bad;
    // The carriage return must not end up in the class name. A manifest without the entry gives an
    // empty string.
    EXPECT_EQ(installer::清单主类("Manifest-Version: 1.0\r\nMain-Class: x.Y\r\n"), "x.Y");
    EXPECT_EQ(installer::清单主类("Manifest-Version: 1.0\n"), "");
}

}  // namespace
}  // namespace orv::test
