// The launch thread's own roads that need no mirror: the start button without a version, the
// legacy game in ".minecraft/bin" and versions whose chain cannot be launched, with a stand-in
// for Java.
#include <gtest/gtest.h>

#include <functional>

#include "accounts/account_list.h"
#include "accounts/microsoft_login.h"
#include "launch/launch_stub.h"
#include "launch/launch_thread.h"
#include "launch/recording_ui.h"
#include "launch/stub_input.h"
#include "launch/version_list.h"
#include "launch_fixture.h"
#include "platform/files.h"
#include "platform/profile_lock.h"
#include "platform/system_info.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"

namespace orv::launch {
namespace {

using namespace std::chrono_literals;

// Starts versions through a RecordingUi, which logs message boxes, button captions and progress
// steps as text, and compares that log and the returned 启动结果 with the expected ones. 按钮_启动 is
// tried on its own; the fixtures below fill a 启动快照 through offline(), place a shell script where
// Java should be and call 启动游戏线程. The script writes its arguments to a file named after itself
// plus .out, so the content of that file shows what the game was given, and its absence shows that
// Java never ran.
TEST(StartButton, WithoutAVersionSaysSoAndStaysUsable) {
    test::RecordingUi ui;
    EXPECT_FALSE(按钮_启动(ui, ""));
    // Only the message: the caption the player saw (maybe "重新启动") is left as it was.
    EXPECT_EQ(ui.记录,
              (std::vector<std::string>{"信息框:未读取到游戏,您可以点击下载游戏按钮下载。"}));
    EXPECT_EQ(ui.信息框记录[0].标题, "提示 :");
    EXPECT_EQ(ui.信息框记录[0].按钮, (std::vector<std::string>{"确认"}));
}

TEST(StartButton, WithAVersionDisablesItAndShowsThePreparation) {
    test::RecordingUi ui;
    EXPECT_TRUE(按钮_启动(ui, "1.20"));
    // The log is compared whole, so the order counts too: the button is disabled before the
    // progress appears. The final 0 is the enabled flag; expect_stopped looks for a 1 there once
    // the button is back.
    EXPECT_EQ(ui.记录,
              (std::vector<std::string>{"按钮:正在启动:0", "进度:正在准备启动", "显示进度"}));
}

// An offline snapshot of the run folder for a version.
启动快照 offline(const std::string& run, const std::string& version) {
    启动快照 s;
    s.版本 = version;
    s.运行目录 = run;
    s.配置文件 = run + "/vrnconfig.ini";
    s.游戏目录 = 游戏目录_取自(run);
    s.玩家名字 = "Steve";
    s.最大内存 = "512";
    s.JAVA路径 = run + "/java";
    s.启动辅助 = 查找启动辅助();
    s.轮询间隔 = 20ms;
    return s;
}

struct LegacyGame : ::testing::Test {
    test::TempFolder run;
    test::RecordingUi ui;
    启动快照 s = offline(run.path(), std::string(旧版名称));
    void SetUp() override {
        s.上次进程ID = 0;  // the last launch failed
        platform::make_folders(run / ".minecraft/bin");
        // Java's stand-in: notes its folder and arguments, then ends with status 7.
        platform::write_private_file(s.JAVA路径,
                                     "#!/bin/sh\npwd > \"$0.out\"\nprintf '%s\\n' \"$@\" >> "
                                     "\"$0.out\"\ncat >> \"$0.out\"\nexit 7\n",
                                     0700);
    }
};

TEST_F(LegacyGame, StartsInBinAndTheMonitorWatchesThisGame) {
    auto r = 启动游戏线程(ui, s);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    // Its own process id, not the stale 0 of the last launch, and handed back to the owner.
    EXPECT_TRUE(r.监视.已启动);
    ASSERT_TRUE(r.游戏进程ID.has_value());
    EXPECT_GT(*r.游戏进程ID, 0);
    EXPECT_EQ(r.当前版本, std::string(旧版名称));
    EXPECT_EQ(r.启动按钮, (按钮状态{"启动游戏", true}));
    EXPECT_EQ(r.监视.退出码, 7);
    EXPECT_FALSE(ui.有("信息框:游戏启动失败."));
    std::string out = test::direct_command(platform::read_file(run / "java.out").value_or(""));
    EXPECT_EQ(out.substr(0, out.find('\n')), run / ".minecraft/bin");
    EXPECT_NE(out.find("\nSteve\n"), std::string::npos) << out;
    // No natives and no launcher_profiles.json for the legacy game.
    EXPECT_FALSE(ui.有("进度:解压native"));
    EXPECT_FALSE(platform::file_exists(run / ".minecraft/launcher_profiles.json"));
    EXPECT_EQ(读配置(run / "vrnconfig.ini", 节_启动器, "版本"), std::string(旧版名称));
}

// Only a script called java exists in the folder. The launch has to swap the Windows file name, in
// capitals here, for java and keep the folder; status 7 proves that the script ran.
TEST_F(LegacyGame, JavaPathWrittenForWindowsRunsJavaInThatFolder) {
    s.JAVA路径 = run / "JAVAW.EXE";
    auto r = 启动游戏线程(ui, s);
    EXPECT_EQ(r.监视.退出码, 7);
    EXPECT_EQ(r.JAVA路径, run / "java");
    EXPECT_TRUE(platform::file_exists(run / "java.out"));
}

// A run folder with one version "v" (child of "p") and a stand-in for Java that notes its
// arguments; offline play.
struct ModernGame : ::testing::Test {
    test::TempFolder temp;
    // The helpers below build their paths from run, not temp, because prepare() may point run at
    // another folder.
    std::string run = temp.path();

    启动快照 s;

    void prepare(const std::string& run_folder) {
        run = run_folder;
        s = offline(run, "v");
        platform::make_folders(run + "/.minecraft/versions");
        platform::write_private_file(
            s.JAVA路径,
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.out\"\ncat >> \"$0.out\"\nexit 0\n", 0700);
    }
    void SetUp() override { prepare(temp.path()); }
    void version(const std::string& name, const std::string& json) const {
        std::string folder = run + "/.minecraft/versions/" + name;
        platform::make_folders(folder);
        platform::write_private_file(folder + "/" + name + ".json", json, 0600);
    }
    void client_jar(const std::string& name) const {
        platform::write_private_file(run + "/.minecraft/versions/" + name + "/" + name + ".jar",
                                     "game", 0600);
    }
    void folder_descriptor(const std::string& name) const {
        platform::make_folders(run + "/.minecraft/versions/" + name + "/" + name + ".json");
    }
    std::string descriptor(const std::string& name) const {
        return run + "/.minecraft/versions/" + name + "/" + name + ".json";
    }
    std::string java_arguments() const {
        return test::direct_command(platform::read_file(run + "/java.out").value_or(""));
    }
    // The launch ended with the message, the start button back and Java never started.
    void expect_stopped(const test::RecordingUi& ui, const 启动结果& r,
                        const std::string& message) const {
        EXPECT_EQ(r.结局, 启动结局::失败);
        EXPECT_EQ(r.启动按钮, (按钮状态{"重新启动", true}));
        EXPECT_EQ(r.消息, (std::vector<std::string>{message}));
        ASSERT_FALSE(ui.信息框记录.empty());
        EXPECT_EQ(ui.信息框记录.back().标题, "提示 :");
        EXPECT_EQ(ui.信息框记录.back().文本, message);
        EXPECT_EQ(ui.以("按钮:").back(), "按钮:重新启动:1");
        EXPECT_EQ(ui.记录.back(), "隐藏进度");
        EXPECT_EQ(ui.下载次数, 0);
        EXPECT_FALSE(platform::file_exists(run + "/java.out")) << java_arguments();
    }
};

TEST_F(ModernGame, OfflinePlayGetsTheOfflineIdAndNoToken) {
    version(
        "v",
        R"({"inheritsFrom":"p","minecraftArguments":"--uuid ${auth_uuid} --accessToken ${auth_access_token}"})");
    version("p", R"({"mainClass":"net.Main"})");
    client_jar("p");
    test::RecordingUi ui;
    auto r = 启动游戏线程(ui, s);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    EXPECT_TRUE(java_arguments().ends_with(
        "net.Main\n--uuid\n5627dd98e6be3c21b8a8e92344183641\n--accessToken\n{}\n"))
        << java_arguments();
}

// The asset download left objects out (a file failed, or the player aborted): the launch goes
// on, and says so with a box that answers by itself; a complete download says nothing.
TEST_F(ModernGame, ALaunchGoingOnWithoutSomeAssetsSaysSo) {
    test::LoopbackMirror mirror;
    mirror.put("/idx.json",
               R"({"objects":{"a":{"hash":")" + std::string(40, 'a') + R"(","size":3}}})");
    s.端点.mirror = mirror.base();
    version("v", R"({"mainClass":"net.Main","assets":"x","assetIndex":{"id":"x","url":")" +
                     mirror.base() + R"(/idx.json"}})");
    client_jar("v");
    const struct {
        const char* 情形;
        std::function<void(download::下载请求&)> 下载;
        const char* 提示;  // nullptr: none
    } 表[] = {
        {"a file failed",
         [](download::下载请求& r) {
             r.失败表.push_back({1, r.下载地址表[0], r.下载路径表[0], "HTTP 500"});
         },
         "有 1 "
         "个资源文件没有下载成功，游戏将继续启动，但可能没有中文和声音。下次启动时会再次检查。"},
        {"aborted", [](download::下载请求& r) { r.下载中断 = true; },
         "资源文件没有下载完整，游戏将继续启动，但可能没有中文和声音。下次启动时会再次检查。"},
        {"complete", [](download::下载请求&) {}, nullptr},
    };
    for (const auto& 例 : 表) {
        SCOPED_TRACE(例.情形);
        platform::remove_file(run + "/.minecraft/assets/indexes/x.json");
        platform::remove_file(run + "/java.out");
        test::RecordingUi ui;
        ui.下载 = [&](download::下载请求& r, std::stop_token) { 例.下载(r); };
        auto r = 启动游戏线程(ui, s);
        EXPECT_EQ(r.结局, 启动结局::游戏已结束);
        EXPECT_TRUE(platform::file_exists(run + "/java.out")) << "the game started";
        const auto 框 = ui.以("信息框:");
        const bool 说了 = 例.提示 && ui.有(std::string("信息框:") + 例.提示);
        EXPECT_EQ(说了, 例.提示 != nullptr);
        if (例.提示) {
            EXPECT_GT(ui.信息框记录.back().倒计时秒, 0);
        } else {
            for (const auto& 行 : 框) EXPECT_EQ(行.find("游戏将继续启动"), std::string::npos);
        }
    }
}

// The account list's Microsoft account plays instead of the settings' one: its name, id, token
// and user type reach the game, in the modern form and in the old one (the external kind's road
// is played end to end against the demo skin site).
TEST_F(ModernGame, TheListsSelectedAccountPlaysWithItsUserType) {
    auto versions = [this] {
        version("m", R"({"mainClass":"net.Main","arguments":{"game":["--username",)"
                     R"("${auth_player_name}","--uuid","${auth_uuid}","--accessToken",)"
                     R"("${auth_access_token}","--userType","${user_type}",)"
                     R"("--xuid","${auth_xuid}","--clientId","${clientid}"]}})");
        version("o", R"({"mainClass":"net.Main","minecraftArguments":)"
                     R"("--userProperties ${user_properties} --userType ${user_type}"})");
    };
    accounts::账户 ms;
    ms.类别 = accounts::账户类别::微软;
    ms.名称 = "Alex";
    ms.UUID = "0123456789abcdef0123456789abcdef";
    ms.访问令牌 = "game-token";
    ms.xuid = "2535405290";
    ms.客户端ID = "app-id";
    ms.令牌到期 = 4102444800;  // a token that still lives: played without a renewal
    const struct {
        accounts::账户 account;
        std::string modern, old;
    } cases[] = {
        {ms,
         "--username\nAlex\n--uuid\n0123456789abcdef0123456789abcdef\n--accessToken\ngame-token\n"
         "--userType\nmsa\n--xuid\n2535405290\n--clientId\napp-id\n",
         "--userProperties\n{}\n--userType\nmsa\n"},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        prepare(folder.path());
        versions();
        client_jar("m");
        client_jar("o");
        s.账户列表文件 = accounts::账户列表路径(run);
        accounts::账户 account = c.account;
        account.签发地址 = accounts::microsoft_services(s.端点).login;
        auto added = accounts::添加账户(s.账户列表文件, account);
        ASSERT_EQ(added.错误, "");
        s.列表账户 = account;
        s.列表账户->标识 = added.标识;
        for (const auto& [name, want] : {std::pair{"m", c.modern}, std::pair{"o", c.old}}) {
            s.版本 = name;
            test::RecordingUi ui;
            auto r = 启动游戏线程(ui, s);
            EXPECT_EQ(r.结局, 启动结局::游戏已结束) << name;
            EXPECT_TRUE(java_arguments().ends_with("net.Main\n" + want)) << java_arguments();
            EXPECT_TRUE(ui.信息框记录.empty());
        }
    }
}

// A damaged account list: the launch puts it aside, says so once, and the settings' account
// plays.
TEST_F(ModernGame, ADamagedAccountListIsPutAsideAndTheSettingsAccountPlays) {
    version("v",
            R"({"mainClass":"net.Main","minecraftArguments":"--username ${auth_player_name}"})");
    client_jar("v");
    s.账户列表文件 = accounts::账户列表路径(run);
    platform::write_private_file(s.账户列表文件, "{\"accounts\":[", 0600);
    s.账户列表提示 = accounts::账户列表_读取(s.账户列表文件, accounts::损坏时::留下).提示;
    ASSERT_NE(s.账户列表提示, "");
    test::RecordingUi ui;
    auto r = 启动游戏线程(ui, s);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    ASSERT_EQ(r.消息.size(), 1u);
    EXPECT_NE(r.消息[0].find("已另存为 " + s.账户列表文件 + ".damaged-"), std::string::npos)
        << r.消息[0];
    EXPECT_FALSE(platform::path_exists(s.账户列表文件));
    EXPECT_TRUE(java_arguments().ends_with("net.Main\n--username\nSteve\n")) << java_arguments();
}

TEST_F(ModernGame, TheJavaTheVersionNamesRunsItOrTheLaunchStops) {
    test::java_home(run + "/jvm/jdk8", "1.8.0_402");
    test::java_home(run + "/jvm/jdk21", "21.0.1");
    s.JAVA路径 = run + "/jvm/jdk8/bin/java";
    s.Java目录 = {run + "/jvm"};
    version("v", R"({"inheritsFrom":"p","minecraftArguments":"--x"})");
    version("p", R"({"mainClass":"net.Main","javaVersion":{"majorVersion":21}})");
    client_jar("p");
    test::RecordingUi ui;
    auto r = 启动游戏线程(ui, s);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    std::string ran = platform::路径_真实路径(run + "/jvm/jdk21/bin/java") + ".out";
    EXPECT_TRUE(
        test::direct_command(platform::read_file(ran).value_or("")).ends_with("net.Main\n--x\n"));
    EXPECT_FALSE(platform::file_exists(s.JAVA路径 + ".out"));
    EXPECT_EQ(r.JAVA路径, s.JAVA路径);  // the settings' Java is not changed

    platform::remove_file(ran);
    version("p", R"({"mainClass":"net.Main","javaVersion":{"majorVersion":40}})");
    test::RecordingUi ui2;
    expect_stopped(ui2, 启动游戏线程(ui2, s),
                   "此版本需要 Java 40，设置的 Java 是 8，也没有找到已安装的 Java 40。请安装 Java "
                   "40（Debian/Ubuntu 的软件包 openjdk-40-jre），或在设置中把它所在的文件夹加入 "
                   "Java 目录。");
    EXPECT_FALSE(platform::file_exists(ran));
    EXPECT_FALSE(platform::file_exists(s.JAVA路径 + ".out"));
}

// A downloaded runtime of the component the chain names runs the game before an installed
// Java of the same version, though it holds no release file; without its version marker (a
// half install) it is passed over.
TEST_F(ModernGame, ADownloadedRuntimeRunsTheGameOnlyWhenWhole) {
    test::java_home(run + "/jvm/jdk8", "1.8.0_402");
    test::java_home(run + "/jvm/jdk21", "21.0.1");
    const std::string platform_folder = run + "/.minecraft/runtime/java-runtime-delta/linux";
    test::java_home(platform_folder + "/java-runtime-delta", "");
    ASSERT_TRUE(platform::write_file_atomic(platform_folder + "/.version", "21.0.3\n"));
    s.JAVA路径 = run + "/jvm/jdk8/bin/java";
    s.Java目录 = {run + "/jvm"};
    version("v", R"({"inheritsFrom":"p","minecraftArguments":"--x"})");
    version("p", R"({"mainClass":"net.Main",)"
                 R"("javaVersion":{"component":"java-runtime-delta","majorVersion":21}})");
    client_jar("p");
    const std::string by_runtime = platform_folder + "/java-runtime-delta/bin/java.out";
    const std::string by_jdk21 = platform::路径_真实路径(run + "/jvm/jdk21/bin/java") + ".out";
    test::RecordingUi ui;
    EXPECT_EQ(启动游戏线程(ui, s).结局, 启动结局::游戏已结束);
    EXPECT_TRUE(platform::file_exists(by_runtime));
    EXPECT_FALSE(platform::file_exists(by_jdk21));

    ASSERT_TRUE(platform::remove_file(by_runtime));
    ASSERT_TRUE(platform::remove_file(platform_folder + "/.version"));
    test::RecordingUi ui2;
    EXPECT_EQ(启动游戏线程(ui2, s).结局, 启动结局::游戏已结束);
    EXPECT_FALSE(platform::file_exists(by_runtime));
    EXPECT_TRUE(platform::file_exists(by_jdk21));

    // The Java check of a unified-login launch passes the runtime without a release file: past
    // it, the missing agent file ends the launch.
    ASSERT_TRUE(platform::write_file_atomic(platform_folder + "/.version", "21.0.3\n"));
    s.账户 = 账户种类::统一登录;
    s.统一登录ID = "abc";
    test::RecordingUi ui3;
    auto r = 启动游戏线程(ui3, s);
    ASSERT_EQ(r.消息.size(), 1u);
    EXPECT_NE(r.消息[0].find("nide8auth.jar"), std::string::npos) << r.消息[0];
}

// Launchwrapper-based versions name no Java and crash on Java 9 and later: an installed Java 8
// runs them over the configured 17; without one the launch says why it goes on with 17.
TEST_F(ModernGame, AChainNamingNoJavaRunsOnJava8OrSaysWhyItMayFail) {
    test::java_home(run + "/jvm/jdk17", "17.0.9");
    s.JAVA路径 = run + "/jvm/jdk17/bin/java";
    s.Java目录 = {run + "/jvm"};
    version("forge", R"({"inheritsFrom":"1.7.10","mainClass":"net.minecraft.launchwrapper.Launch",
        "minecraftArguments":"--tweakClass cpw.mods.fml.common.launcher.FMLTweaker"})");
    version("1.7.10", R"({"id":"1.7.10"})");
    client_jar("1.7.10");
    s.版本 = "forge";

    test::RecordingUi ui;
    auto r = 启动游戏线程(ui, s);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    EXPECT_TRUE(platform::file_exists(s.JAVA路径 + ".out"));
    ASSERT_EQ(ui.提示记录.size(), 1u);
    EXPECT_EQ(ui.提示记录[0],
              "此版本未指定所需的 Java，这类旧版本在 Java 9 及以上可能崩溃；没有找到已安装的 "
              "Java 8，将使用设置的 Java 17 启动。");
    EXPECT_EQ(r.提示, ui.提示记录);
    EXPECT_TRUE(r.消息.empty());  // a note, not a box to answer

    platform::remove_file(s.JAVA路径 + ".out");
    test::java_home(run + "/jvm/jdk8", "1.8.0_402");
    test::RecordingUi ui2;
    r = 启动游戏线程(ui2, s);
    EXPECT_EQ(r.结局, 启动结局::游戏已结束);
    std::string ran = platform::路径_真实路径(run + "/jvm/jdk8/bin/java") + ".out";
    EXPECT_TRUE(platform::read_file(ran).value_or("").find(
                    "net.minecraft.launchwrapper.Launch\n") != std::string::npos);
    EXPECT_FALSE(platform::file_exists(s.JAVA路径 + ".out"));
    EXPECT_TRUE(ui2.提示记录.empty());
}

TEST_F(ModernGame, UnifiedLoginChecksTheJavaThatRunsTheGame) {
    test::java_home(run + "/jvm/jdk21", "21.0.1");
    s.账户 = 账户种类::统一登录;
    s.统一登录ID = "abc";
    s.JAVA信息 = {"", "", "x86"};  // no registered Java: its check would fail
    s.Java目录 = {run + "/jvm"};
    version("v", R"({"mainClass":"net.Main","javaVersion":{"majorVersion":21}})");
    client_jar("v");
    test::RecordingUi ui;
    auto r = 启动游戏线程(ui, s);
    // Past the Java check, the missing agent file ends the launch.
    ASSERT_EQ(r.消息.size(), 1u);
    EXPECT_NE(r.消息[0].find("nide8auth.jar"), std::string::npos) << r.消息[0];
}

TEST_F(ModernGame, DamagedDescriptorsAnywhereInTheChainStopTheLaunch) {
    const std::string sound_parent = R"({"mainClass":"net.Main"})";
    const std::string child = R"({"id":"v","inheritsFrom":"p"})";
    // broken decides the path in the expected message: a bad child is reported as v, while a sound
    // child with a bad parent is reported as p.
    struct Case {
        const char* what;
        std::string v, p;    // descriptor texts; "/" makes the descriptor a folder
        std::string broken;  // the version whose descriptor is named
    } cases[] = {
        {"empty", "", sound_parent, "v"},
        {"truncated", R"({"id":"v","inheritsFrom":"p","mainCl)", sound_parent, "v"},
        {"garbage", "\x89PNG\r\n\x1a\n\xff\xfe", sound_parent, "v"},
        {"not an object", R"(["inheritsFrom","p"])", sound_parent, "v"},
        {"a folder", "/", sound_parent, "v"},
        {"parent empty", child, "", "p"},
        {"parent truncated", child, R"({"mainClass":"net.Main","libraries":[)", "p"},
        {"parent a folder", child, "/", "p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps a descriptor made as a folder, or a java.out, from
        // reaching the next one.
        test::TempFolder fresh;
        prepare(fresh.path());
        test::RecordingUi ui;
        for (const auto& [name, text] : {std::pair{"v", c.v}, std::pair{"p", c.p}}) {
            if (text == "/") {
                folder_descriptor(name);
            } else {
                // Empty text still creates the file, so the "empty" cases test a file of zero
                // bytes, not a missing one.
                version(name, text);
            }
        }
        auto r = 启动游戏线程(ui, s);
        expect_stopped(ui, r, "无法读取版本描述文件: " + descriptor(c.broken));
    }
}

// The file check asks for the missing client jar; when the window could not bring it, Java is
// not started to die of a missing class.
TEST_F(ModernGame, AClientJarThatNeverArrivesStopsTheLaunch) {
    version("v", R"({"id":"v","inheritsFrom":"p"})");
    version("p", R"({"id":"p","mainClass":"net.Main"})");
    test::RecordingUi ui;
    download::下载请求 asked;
    ui.下载 = [&](download::下载请求& r, std::stop_token) { asked.下载路径表 = r.下载路径表; };
    auto r = 启动游戏线程(ui, s);
    std::string jar = run + "/.minecraft/versions/p/p.jar";
    EXPECT_EQ(asked.下载路径表, (std::vector<std::string>{jar}));
    EXPECT_EQ(r.结局, 启动结局::失败);
    EXPECT_EQ(r.消息, (std::vector<std::string>{
                          "游戏核心文件 p.jar 下载失败，请检查网络连接后重新启动: " + jar}));
    EXPECT_EQ(r.启动按钮, (按钮状态{"重新启动", true}));
    EXPECT_FALSE(platform::file_exists(s.JAVA路径 + ".out"));
}

TEST_F(ModernGame, ChainWithoutAMainClassStopsTheLaunch) {
    // The child does have a mainClass, but it starts with a dash and Java would read it as an
    // option, so it counts as none. The message names the launched version v, although p has no
    // main class either.
    version("v", R"({"id":"v","inheritsFrom":"p","mainClass":"-XX:OnError=x"})");
    version("p", R"({"id":"p","minecraftArguments":"--demo"})");
    test::RecordingUi ui;
    expect_stopped(ui, 启动游戏线程(ui, s), "版本描述文件中没有主类(mainClass): v");
}

// Without the stub the token would have to stand on Java's command line: nothing starts, for
// the legacy game as for a version with a descriptor.
TEST_F(ModernGame, WithoutTheLaunchStubNothingStarts) {
    version("v", R"({"mainClass":"net.Main","minecraftArguments":"--x"})");
    for (const std::string& stub : {std::string(), run + "/gone/orv-launch-stub.jar"}) {
        for (std::string_view name : {std::string_view("v"), 旧版名称}) {
            SCOPED_TRACE(std::string(name) + " " + stub);
            s.版本 = name;
            s.启动辅助 = stub;
            test::RecordingUi ui;
            expect_stopped(ui, 启动游戏线程(ui, s), 缺少启动辅助提示());
        }
    }
}

TEST_F(ModernGame, ColonInTheVersionNameOrTheRunFolderStopsTheLaunch) {
    version("a:b", R"({"mainClass":"net.Main"})");
    // The version is still listed, so a player can pick it; it is the launch that refuses it,
    // because a colon separates class path entries on Linux.
    EXPECT_EQ(加入版本(run + "/.minecraft"), (std::vector<std::string>{"a:b"}));
    test::RecordingUi ui;
    s.版本 = "a:b";
    expect_stopped(ui, 启动游戏线程(ui, s),
                   "版本名称中含有字符 \":\"，Java 的类路径无法包含它，请重命名该版本: a:b");

    // Also sets s.版本 back to "v", so this time the colon is in the folder alone.
    prepare(temp / "games:1");
    version("v", R"({"mainClass":"net.Main"})");
    test::RecordingUi ui2;
    expect_stopped(ui2, 启动游戏线程(ui2, s),
                   "游戏路径中含有字符 \":\"，Java 的类路径无法包含它，请把启动器移到路径不含 "
                   "\":\" 的文件夹: " +
                       temp / "games:1");
}

}  // namespace
}  // namespace orv::launch
