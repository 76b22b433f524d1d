// Launch plans and the file check over the descriptors and loader profiles as their makers
// publish them: every Mojang era, Forge (old installer, installed old layout, new style),
// NeoForge, Fabric, a LiteLoader chain and a merged descriptor, each installed into a fresh
// ".minecraft/versions" and planned for Linux x86_64.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "launch/launch_plan.h"
#include "launch/libraries.h"
#include "launch/pre_launch_check.h"
#include "launch/rules.h"
#include "launch/version_chain.h"
#include "launch_fixture.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/real_data.h"

namespace orv::launch {
namespace {

using Strings = std::vector<std::string>;

// A file that cannot be read gives an empty string. Where the text is parsed afterwards,
// nlohmann's parse throws on it, so a missing published file ends the test instead of passing as
// an empty descriptor.
std::string real_text(const std::string& relative) {
    return platform::read_file(test::real_data(relative).string()).value_or("");
}

// One descriptor of a chain: the published file and, for an old Forge installer's
// install_profile.json, its "versionInfo" member, which that installer writes out as the
// descriptor.
struct Installed {
    std::string name;  // the version folder
    std::string file;  // below the published files
    bool version_info = false;

    // The member is written out again with two-space indents. Object keys come out sorted, because
    // nlohmann's default object is an ordered map, but arrays such as the library list keep their
    // order, and the class-path checks depend on that.
    std::string text() const {
        std::string raw = real_text(file);
        if (!version_info) return raw;
        return nlohmann::json::parse(raw)["versionInfo"].dump(2);
    }
};

// These four are shared because each stands alone in one row of cases() and also serves as the
// parent at the end of loader chains.
const Installed mojang_1_7_10{"1.7.10", "descriptors/mojang/1.7.10.json"};
const Installed mojang_1_12_2{"1.12.2", "descriptors/mojang/1.12.2.json"};
const Installed mojang_1_20_1{"1.20.1", "descriptors/mojang/1.20.1.json"};
const Installed mojang_1_21_1{"1.21.1", "descriptors/mojang/1.21.1.json"};

// One row of the table: the chain to install and what the plan for it must contain. Rows are
// filled by position, so a new field has to be added to each of them in the same place.
struct Case {
    const char* what;
    // The parents follow in order, and all of them are installed. The front one gives the name
    // that is launched.
    std::vector<Installed> chain;  // the chosen version first
    int java;                      // the major version of the Java that runs it
    std::string main_class;
    // For a loader this is usually a parent: "1.20.1-forge-47.3.0" runs from the jar of "1.20.1".
    // The merged descriptor has no parent and runs from its own.
    std::string jar;            // the version whose client jar the game runs from
    size_t libraries;           // class-path entries before the client jar
    // Checked against the front of the class path, so it fixes whose libraries come first. In a
    // chain that is the loader's, ahead of those of the game. An empty string skips the check.
    std::string first;          // the first class-path entry, below "libraries/"
    Strings natives;            // the native jars extracted, by file name, in order
    // The arguments inside one run must be adjacent and in order; separate runs may lie anywhere
    // relative to each other.
    std::vector<Strings> runs;  // arguments that appear one after the other ("<lib>": libraries)
};

const char* const kWrapper = "net.minecraft.launchwrapper.Launch";
const char* const kMain = "net.minecraft.client.main.Main";
const char* const kBoot = "cpw.mods.bootstraplauncher.BootstrapLauncher";
const char* const kKnot = "net.fabricmc.loader.impl.launch.knot.KnotClient";

// lwjgl2("2.9.1", false) gives lwjgl-platform-2.9.1-natives-linux.jar and then the jinput jar. The
// speech library is added for the 1.12.2 rows. The 1.5.2 row spells out its own list because it
// expects the jinput jar twice.
Strings lwjgl2(const char* lwjgl, bool speech) {
    Strings n{std::string("lwjgl-platform-") + lwjgl + "-natives-linux.jar",
              "jinput-platform-2.0.5-natives-linux.jar"};
    if (speech) n.push_back("text2speech-1.10.3-natives-linux.jar");
    return n;
}

// Always seven names, in the order in which the descriptor's natives are expected, since the test
// compares the lists in order. The empty part stands for the core library: version "3.1.6" gives
// lwjgl-3.1.6-natives-linux.jar first.
Strings lwjgl3(const char* version, const char* speech) {
    Strings n;
    for (const char* part : {"", "-jemalloc", "-openal", "-opengl", "-glfw", "-stb"})
        n.push_back(std::string("lwjgl") + part + "-" + version + "-natives-linux.jar");
    n.push_back(std::string("text2speech-") + speech + "-natives-linux.jar");
    return n;
}

// "Steve" is the player name that Layout sets. The id is the chosen version's folder name, so a
// loader's row expects the loader's name here and not that of the game version beneath it.
Strings user(const std::string& id) {
    return {"--username", "Steve", "--version", id};
}

std::vector<Case> cases() {
    const Installed forge_1400{"1.7.10-Forge10.13.3.1400-1.7.10",
                               "loaders/forge/1.7.10-Forge10.13.3.1400-1.7.10.json"};
    // It has the same folder name as mojang_1_7_10 but comes from another file, so a chain can
    // hold only one of the two: both would be installed into versions/1.7.10.
    const Installed lite_root{"1.7.10", "loaders/liteloader-chain/1.7.10.json"};
    const Installed lite_forge{"..Mcndyx", "loaders/liteloader-chain/..Mcndyx.json"};
    const Strings fml7{"--tweakClass", "cpw.mods.fml.common.launcher.FMLTweaker"};
    // Unlike fml7, this run also requires the version type directly behind the tweak class.
    const Strings fml12{"--tweakClass", "net.minecraftforge.fml.common.launcher.FMLTweaker",
                        "--versionType", "Forge"};
    const Strings lite{"--tweakClass", "com.mumfrey.liteloader.launch.LiteLoaderTweaker"};
    // The empty values must survive as arguments of their own. If they were dropped, "--clientId"
    // would be followed by "--xuid" and take it for its value.
    const Strings xbox{"--clientId", "", "--xuid", ""};
    // The spaces after the equals sign and at the end belong to this single argument, so it must
    // be neither trimmed nor split.
    const Strings fabric{"-DFabricMcEmu= net.minecraft.client.main.Main "};
    const std::string forge_jar = "net/minecraftforge/forge/";
    // The library count is that of the whole chain with repeats removed: 1.7.10 has 29 entries
    // alone and 46 under Forge. Rows that name no Java still expect 8, although the settings point
    // to 17, which shows that the choice does not simply follow the settings.
    return {
        {"1.5.2",
         {{"1.5.2", "descriptors/mojang/1.5.2.json"}},
         8,
         kWrapper,
         "1.5.2",
         7,
         "net/minecraft/launchwrapper/1.5/launchwrapper-1.5.jar",
         {"lwjgl-platform-2.9.0-natives-linux.jar", "jinput-platform-2.0.5-natives-linux.jar",
          "jinput-platform-2.0.5-natives-linux.jar"},
         {{"Steve", "{}", "--gameDir"}}},
        {"1.6.4",
         {{"1.6.4", "descriptors/mojang/1.6.4.json"}},
         8,
         kMain,
         "1.6.4",
         16,
         "net/sf/jopt-simple/jopt-simple/4.5/jopt-simple-4.5.jar",
         lwjgl2("2.9.0", false),
         {{"--username", "Steve", "--session", "{}", "--version", "1.6.4"}}},
        {"1.7.10: no twitch natives on Linux",
         {mojang_1_7_10},
         8,
         kMain,
         "1.7.10",
         29,
         "com/mojang/netty/1.8.8/netty-1.8.8.jar",
         lwjgl2("2.9.1", false),
         {user("1.7.10"), {"--assetIndex", "1.7.10"}}},
        {"1.7.10 in its compact form, naming no Java",
         {{"1.7.10", "descriptors/voxelum/1.7.10.json"}},
         8,
         kMain,
         "1.7.10",
         29,
         "com/mojang/netty/1.6/netty-1.6.jar",
         lwjgl2("2.9.1", false),
         {user("1.7.10")}},
        {"1.12.2",
         {mojang_1_12_2},
         8,
         kMain,
         "1.12.2",
         31,
         "com/mojang/patchy/1.3.9/patchy-1.3.9.jar",
         lwjgl2("2.9.4-nightly-20150209", true),
         {user("1.12.2")}},
        {"1.13.2",
         {{"1.13.2", "descriptors/mojang/1.13.2.json"}},
         8,
         kMain,
         "1.13.2",
         36,
         "com/mojang/patchy/1.3.9/patchy-1.3.9.jar",
         lwjgl3("3.1.6", "1.10.3"),
         {user("1.13.2"), {"-Dminecraft.launcher.brand=OrvLauncher"}}},
        {"1.14.4, naming no Java",
         {{"1.14.4", "descriptors/voxelum/1.14.4.json"}},
         8,
         kMain,
         "1.14.4",
         32,
         "com/mojang/patchy/1.1/patchy-1.1.jar",
         lwjgl3("3.2.2", "1.11.3"),
         {user("1.14.4")}},
        {"1.20.1",
         {mojang_1_20_1},
         17,
         kMain,
         "1.20.1",
         52,
         "com/github/oshi/oshi-core/6.2.2/oshi-core-6.2.2.jar",
         {},
         {user("1.20.1"), xbox}},
        {"1.21.1",
         {mojang_1_21_1},
         21,
         kMain,
         "1.21.1",
         56,
         "com/github/oshi/oshi-core/6.4.10/oshi-core-6.4.10.jar",
         {},
         {user("1.21.1"), xbox}},
        {"26.2",
         {{"26.2", "descriptors/mojang/26.2.json"}},
         25,
         kMain,
         "26.2",
         68,
         "at/yawk/lz4/lz4-java/1.10.1/lz4-java-1.10.1.jar",
         {},
         {user("26.2"), xbox}},
        {"Forge 1.7.10 from its old installer",
         {{"1.7.10-Forge10.13.4.1614-1.7.10",
           "loaders/forge/1.7.10-10.13.4.1614-1.7.10/install_profile.json", true},
          mojang_1_7_10},
         8,
         kWrapper,
         "1.7.10",
         46,
         forge_jar + "1.7.10-10.13.4.1614-1.7.10/forge-1.7.10-10.13.4.1614-1.7.10.jar",
         lwjgl2("2.9.1", false),
         {user("1.7.10-Forge10.13.4.1614-1.7.10"), fml7}},
        {"Forge 1.12.2 from its old installer, server-only entries left off",
         {{"1.12.2-forge1.12.2-14.23.5.2847",
           "loaders/forge/1.12.2-14.23.5.2847/install_profile.json", true},
          mojang_1_12_2},
         8,
         kWrapper,
         "1.12.2",
         49,
         forge_jar + "1.12.2-14.23.5.2847/forge-1.12.2-14.23.5.2847.jar",
         lwjgl2("2.9.4-nightly-20150209", true),
         {user("1.12.2-forge1.12.2-14.23.5.2847"), fml12}},
        {"Forge 1.7.10 as its installer wrote it",
         {forge_1400, mojang_1_7_10},
         8,
         kWrapper,
         "1.7.10",
         46,
         forge_jar + "1.7.10-10.13.3.1400-1.7.10/forge-1.7.10-10.13.3.1400-1.7.10.jar",
         lwjgl2("2.9.1", false),
         {user("1.7.10-Forge10.13.3.1400-1.7.10"), fml7}},
        {"Forge 1.12.2, new style",
         {{"1.12.2-forge-14.23.5.2860", "loaders/forge/1.12.2-14.23.5.2860/version.json"},
          mojang_1_12_2},
         8,
         kWrapper,
         "1.12.2",
         52,
         forge_jar + "1.12.2-14.23.5.2860/forge-1.12.2-14.23.5.2860.jar",
         lwjgl2("2.9.4-nightly-20150209", true),
         {user("1.12.2-forge-14.23.5.2860"), fml12}},
        {"Forge 1.20.1",
         {{"1.20.1-forge-47.3.0", "loaders/forge/1.20.1-47.3.0/version.json"}, mojang_1_20_1},
         17,
         kBoot,
         "1.20.1",
         81,
         "cpw/mods/securejarhandler/2.1.10/securejarhandler-2.1.10.jar",
         {},
         {user("1.20.1-forge-47.3.0"),
          {kBoot, "--launchTarget", "forgeclient", "--fml.forgeVersion", "47.3.0"},
          {"-DlibraryDirectory=<lib>"}}},
        {"NeoForge 21.1",
         {{"neoforge-21.1.209", "loaders/neoforge/21.1.209/version.json"}, mojang_1_21_1},
         21,
         kBoot,
         "1.21.1",
         92,
         "net/neoforged/fancymodloader/earlydisplay/4.0.41/earlydisplay-4.0.41.jar",
         {},
         {user("neoforge-21.1.209"),
          {"--launchTarget", "forgeclient"},
          {"-DignoreList=client-extra,1.21.1.jar", "-DlibraryDirectory=<lib>", "-p",
           "<lib>/cpw/mods/bootstraplauncher/2.0.2/bootstraplauncher-2.0.2.jar:<lib>/cpw/mods/"
           "securejarhandler/3.0.8/securejarhandler-3.0.8.jar:<lib>/org/ow2/asm/asm-commons/9.8/"
           "asm-commons-9.8.jar:<lib>/org/ow2/asm/asm-util/9.8/asm-util-9.8.jar:<lib>/org/ow2/"
           "asm/asm-analysis/9.8/asm-analysis-9.8.jar:<lib>/org/ow2/asm/asm-tree/9.8/"
           "asm-tree-9.8.jar:<lib>/org/ow2/asm/asm/9.8/asm-9.8.jar:<lib>/net/neoforged/"
           "JarJarFileSystems/0.4.1/JarJarFileSystems-0.4.1.jar"}}},
        {"Fabric 0.14",
         {{"fabric-loader-0.14.21-1.20.1", "loaders/fabric/fabric-loader-0.14.21-1.20.1.json"},
          mojang_1_20_1},
         17,
         kKnot,
         "1.20.1",
         63,
         "net/fabricmc/tiny-mappings-parser/0.3.0+build.17/tiny-mappings-parser-0.3.0+build.17.jar",
         {},
         {user("fabric-loader-0.14.21-1.20.1"), fabric}},
        {"Fabric 0.15",
         {{"fabric-loader-0.15.11-1.20.1", "loaders/fabric/fabric-loader-0.15.11-1.20.1.json"},
          mojang_1_20_1},
         17,
         kKnot,
         "1.20.1",
         60,
         "org/ow2/asm/asm/9.6/asm-9.6.jar",
         {},
         {user("fabric-loader-0.15.11-1.20.1"), fabric}},
        {"LiteLoader over Forge over the 2014 1.7.10",
         {{"...Mcndyx", "loaders/liteloader-chain/...Mcndyx.json"}, lite_forge, lite_root},
         8,
         kWrapper,
         "1.7.10",
         48,
         "com/mumfrey/liteloader/1.7.10/liteloader-1.7.10.jar",
         lwjgl2("2.9.1", false),
         {{kWrapper, lite[0], lite[1], "--username", "Steve", "--version", "...Mcndyx"}, fml7}},
        {"LiteLoader over the 2014 1.7.10",
         {{".1.7.10", "loaders/liteloader-chain/.1.7.10.json"}, lite_root},
         8,
         kWrapper,
         "1.7.10",
         32,
         "com/mumfrey/liteloader/1.7.10/liteloader-1.7.10.jar",
         lwjgl2("2.9.1", false),
         {user(".1.7.10"), lite}},
        {"vanilla and Forge 1.20.1 merged into one descriptor",
         {{"1.20.1-Forge", "loaders/merged/1.20.1-Forge.json"}},
         17,
         kBoot,
         "1.20.1-Forge",
         81,
         "cpw/mods/securejarhandler/2.1.10/securejarhandler-2.1.10.jar",
         {},
         {user("1.20.1-Forge"), xbox, {"--launchTarget", "forgeclient"}}},
    };
}

// An ordered, gapless match: {"--a", "1"} is found in {"x", "--a", "1"} but not in {"--a", "x",
// "1"}.
bool has_run(const Strings& argv, const Strings& run) {
    return std::search(argv.begin(), argv.end(), run.begin(), run.end()) != argv.end();
}

// Empty pieces are kept: "a::b" gives "a", "" and "b", and empty text gives one empty string. The
// result therefore has at least one element, which the callers that take front(), back() or [0]
// rely on.
Strings split(const std::string& text, char sep) {
    Strings out;
    for (size_t start = 0;;) {
        size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end - start));
        // On the last piece end is npos, so the length passed to substr above is huge and is cut
        // at the end of the text.
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// The search goes on behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again and cannot loop. The pattern must not be empty, since an empty one is
// found at every position.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
// returned.
std::string file_name(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// A fresh run folder with stand-in Java homes of every major version the chains name, the
// settings' Java being 17, and a chain installed from the published files.
struct Layout {
    // Must stay the first member: members are initialised in declaration order, and the library
    // path below is built from it.
    test::GameFolder g;
    共享状态 state;
    std::string libraries = g.game + "/libraries";

    explicit Layout(const std::vector<Installed>& chain) {
        for (const char* v : {"1.8.0_402", "17.0.9", "21.0.3", "25"}) {
            // Java 8 calls itself 1.8, so its major version is not the first number: "1.8.0_402"
            // becomes jdk-8, while "17.0.9" becomes jdk-17.
            std::string major = std::string(v).starts_with("1.8") ? "8" : split(v, '.')[0];
            test::java_home(g.run / ("jvm/jdk-" + major), v);
        }
        state.置运行目录(g.run.path());
        // The settings name one fixed Java, so the rows that expect 8, 21 or 25 pass only if the
        // plan picks by version.
        state.JAVA路径 = g.run / "jvm/jdk-17/bin/java";
        state.最大内存 = "2048";
        state.玩家名字 = "Steve";
        // This names the folder that holds all four homes, whereas the Java path above names just
        // one of them.
        写配置(state.配置文件, 节_启动器, "java目录", g.run / "jvm");
        // The parents are needed on disk as well, because the chain is read from there by version
        // name.
        for (const Installed& d : chain) g.version(d.name, d.text());
    }
    // The plan is expected to name Java by its real path, so a link in the temporary folder's path
    // is resolved here too. Only the home is resolved; bin/java is appended as it stands.
    std::string java(int major) const {
        return platform::路径_真实路径(g.run / ("jvm/jdk-" + std::to_string(major))) + "/bin/java";
    }
};

TEST(RealDataLaunch, PlansAndFileChecksOfEveryPublishedChain) {
    ORV_REQUIRE_REAL_DATA();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // Each row gets a new folder, so nothing installed for one chain can satisfy another.
        Layout l(c.chain);
        const std::string& name = c.chain.front().name;
        启动计划 plan = 构建启动计划(启动快照_取自(l.state, name, false));
        // A fatal check, since the command is only worth reading when planning succeeded. It
        // leaves the whole test, so the rows after a failing one are not run, while the EXPECT
        // checks below let them continue.
        ASSERT_EQ(plan.错误, "");
        const Strings& argv = plan.命令.参数;
        std::string all;
        // The full command, one argument per line, is attached to each later failure of this row.
        for (const auto& a : argv) all += a + "\n";
        SCOPED_TRACE(all);
        EXPECT_EQ(plan.命令.程序, l.java(c.java));

        auto cp_at = std::find(argv.begin(), argv.end(), "-cp");
        // Guards the two reads below: the class path must follow "-cp", and the main class must
        // follow the class path.
        ASSERT_LT(cp_at + 2, argv.end());
        Strings cp = split(*(cp_at + 1), ':');
        EXPECT_EQ(*(cp_at + 2), c.main_class);
        // The client jar comes last, behind all libraries, and under the name of the version that
        // owns it.
        EXPECT_EQ(cp.back(), l.g.game + "/versions/" + c.jar + "/" + c.jar + ".jar");
        // The extra one is the client jar: 29 libraries for 1.7.10 make 30 entries.
        EXPECT_EQ(cp.size(), c.libraries + 1);
        if (!c.first.empty()) {
            EXPECT_EQ(cp.front(), l.libraries + "/" + c.first);
        }
        EXPECT_EQ(std::set<std::string>(cp.begin(), cp.end()).size(), cp.size())
            << "a jar twice on the class path";
        // A placeholder left in any argument means that a variable of the descriptor was not
        // filled in.
        for (const std::string& a : argv) EXPECT_EQ(a.find("${"), std::string::npos) << a;
        // Taken by value because "<lib>" is replaced in place and the row itself is const.
        for (Strings run : c.runs) {
            for (std::string& a : run) a = replace_all(a, "<lib>", l.libraries);
            EXPECT_TRUE(has_run(argv, run)) << run.front();
        }
        // Rules for other systems and 32-bit Java ("arch": "x86") stay out.
        for (const char* other : {"-Xss1M", "-XstartOnFirstThread", "-Dos.name=Windows 10"})
            EXPECT_EQ(std::find(argv.begin(), argv.end(), other), argv.end()) << other;

        // The chain is read again from disk, independently of the plan, to find the native jars
        // that the launch extracts and that the file check must also ask for.
        版本链 chain = 读版本链(l.g.game, name);
        库环境 env = 默认库环境(l.g.game, l.state.端点);
        文件检查器 check;
        Strings natives, native_paths;
        // Order and repeats are kept here: for 1.5.2 the jinput jar is expected twice. The full
        // paths are collected next to the names for the comparison with the file check below.
        for (const 库条目* e : 原生库列表(chain)) {
            native_paths.push_back(原生库文件(*e, true, env, check));
            natives.push_back(file_name(native_paths.back()));
        }
        EXPECT_EQ(natives, c.natives);
        // Nothing on disk but the descriptors: the check asks for exactly what the launch uses.
        支持库检查 missing = 检查支持库(l.g.game, test::test_endpoints(), name);
        ASSERT_EQ(missing.结果, 支持库检查结果::缺少支持库);
        Strings asked;
        for (const 支持库下载项& item : missing.缺少) asked.push_back(item.路径);
        // As a set, a native jar that is listed twice or is also on the class path counts once.
        std::set<std::string> wanted(cp.begin(), cp.end());
        wanted.insert(native_paths.begin(), native_paths.end());
        // Comparing sets finds files that are missing or superfluous but hides repeats, which the
        // size comparison after it catches.
        EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), wanted);
        EXPECT_EQ(asked.size(), wanted.size()) << "a file asked for twice";
        // The client jar is among them, with the size its descriptor gives when it gives one.
        std::string jar = cp.back();
        auto item = std::find_if(missing.缺少.begin(), missing.缺少.end(),
                                 [&](const 支持库下载项& i) { return i.路径 == jar; });
        ASSERT_NE(item, missing.缺少.end());
        EXPECT_FALSE(item->地址.empty());
        // Read from the version that owns the jar, not the chosen one: for Forge 1.20.1 this is
        // versions/1.20.1/1.20.1.json, where the jar's download would be described.
        auto descriptor = nlohmann::json::parse(
            platform::read_file(l.g.game + "/versions/" + c.jar + "/" + c.jar + ".json")
                .value_or(""));
        EXPECT_EQ(item->校验.大小.has_value(), descriptor.contains("downloads"));
        for (const std::string& path : asked) {
            // Matched as parts of the path, so every version of these jars and longer endings such
            // as "natives-macos-arm64" are covered.
            for (const char* other : {"twitch-platform", "twitch-external", "natives-windows",
                                      "natives-osx", "natives-macos"})
                EXPECT_EQ(path.find(other), std::string::npos) << path;
        }
    }
}

// The published rules that name a processor or a system release, decided for other systems
// too: "arch" "x86" is 32-bit Java only, "version" a pattern over the system's release.
TEST(RealDataLaunch, ArchAndVersionRulesOfPublishedDescriptors) {
    ORV_REQUIRE_REAL_DATA();
    auto game = nlohmann::json::parse(real_text("descriptors/mojang/1.13.2.json"));
    auto v164 = nlohmann::json::parse(real_text("descriptors/mojang/1.6.4.json"));
    auto v1710 = nlohmann::json::parse(real_text("descriptors/mojang/1.7.10.json"));
    // Plain strings in the list carry no rules and are skipped. An object's value may be one
    // string or an array, and an array is recognised by its first element. Without a match the
    // result is null.
    auto jvm_rules = [&](const std::string& value) -> json {
        for (const auto& element : game["arguments"]["jvm"]) {
            if (!element.is_object()) continue;
            const json& v = element["value"];
            if (v == value || (v.is_array() && !v.empty() && v[0] == value))
                return element["rules"];
        }
        return nullptr;
    };
    // The name must match in full, version included, because the 1.6.4 descriptor holds two
    // versions of the same library with different rules.
    auto library_rules = [&](const json& descriptor, const std::string& name) -> json {
        for (const auto& lib : descriptor["libraries"])
            if (lib["name"] == name) return lib["rules"];
        return nullptr;
    };
    json x86 = jvm_rules("-Xss1M");
    json windows10 = jvm_rules("-Dos.name=Windows 10");
    // These two complement each other: in the table below exactly one of them applies on each Mac,
    // 2.9.1 on release 10.5.8 and 2.9.0 on 10.15.7.
    json old_mac_only = library_rules(v164, "org.lwjgl.lwjgl:lwjgl:2.9.1-nightly-20130708-debug3");
    json not_old_mac = library_rules(v164, "org.lwjgl.lwjgl:lwjgl:2.9.0");
    json no_linux = library_rules(v1710, "tv.twitch:twitch-platform:5.16");
    // A lookup that found nothing returned null, which is not an array, so the test stops here
    // with a clear reason instead of deciding on absent rules.
    for (const json* r : {&x86, &windows10, &old_mac_only, &not_old_mac, &no_linux})
        ASSERT_TRUE(r->is_array()) << "the published file changed";
    // System name, machine name and system release. The two Linux entries differ in the processor
    // and the two Macs in the release, so each pair tests one kind of condition.
    规则环境 linux64{"linux", "x86_64", "6.1.0-18-amd64"};
    规则环境 linux32{"linux", "i686", "6.1.0-18-686"};
    规则环境 mac105{"osx", "x86_64", "10.5.8"};
    规则环境 mac1015{"osx", "x86_64", "10.15.7"};
    规则环境 win10{"windows", "x86_64", "10.0"};
    // Holds references, so the rules and environments above must outlive the table. The name hides
    // the outer Case inside this test only.
    struct Case {
        const json& rules;
        const 规则环境& env;
        bool applies;
    } cases[] = {
        {x86, linux64, false},          {x86, linux32, true},
        {windows10, linux64, false},    {windows10, win10, true},
        {old_mac_only, mac105, true},   {old_mac_only, mac1015, false},
        {old_mac_only, linux64, false}, {not_old_mac, mac105, false},
        {not_old_mac, mac1015, true},   {not_old_mac, linux64, true},
        {no_linux, linux64, false},     {no_linux, win10, true},
    };
    for (const Case& c : cases) {
        // The rules and the environment are printed on failure, since the rows carry no names.
        EXPECT_EQ(规则适用(&c.rules, c.env), c.applies)
            << c.rules.dump() << " on " << c.env.系统名 << " " << c.env.机器名 << " "
            << c.env.系统版本;
    }
}

}  // namespace
}  // namespace orv::launch
