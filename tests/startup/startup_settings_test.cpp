#include "startup/startup_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "startup/password_file.h"
#include "startup/settings_file.h"
#include "startup/token_protection.h"
#include "support/profile_file.h"
#include "support/temp_folder.h"
#include "support/text_encoding.h"

namespace {

using namespace orv;
using orv::test::TempFolder;

// Stands in for the window: it keeps each message box's parameters and answers at once with a
// default result, so no test waits for a user.
struct 记录框 : 信息框接口 {
    std::vector<信息框参数> 记录;
    信息框结果 信息框(const 信息框参数& 参数) override {
        记录.push_back(参数);
        return {};
    }
};

const std::array<std::string, 3> kJava17 = {"17", "/usr/lib/jvm/java-17/bin/", "x64"};

class StartupSettings : public ::testing::Test {
  protected:
    StartupSettings() {
        // The configuration path in the state has to be set before set and get are used, as both
        // take it from there.
        状态.置运行目录(dir.path());
        状态.端点.unified_api = "https://unified.test:233";
    }
    void set(std::string_view section, std::string_view key, std::string_view value) {
        写配置(状态.配置文件, section, key, value);
    }
    std::string get(std::string_view section, std::string_view key) {
        return 读配置(状态.配置文件, section, key);
    }
    void complete_launcher_settings() {
        set(节_启动器, "玩家名字", "Steve");
        set(节_启动器, "最大内存", "3000");
        set(节_启动器, "JAVA路径", "/opt/java/bin/java");
    }

    TempFolder dir;
    共享状态 状态;
    记录框 界面;
};

// For x64 the result is half of the memory in whole gigabytes, at least 1024: 8071 counts as 8192
// and gives 4096, and 6000 counts as 6144 and gives 3072. Other architectures, the empty one
// included, get 2000 above 2048 MB, and 2048 itself still gives 1024.
TEST(DefaultMemory, FollowsTheArchitectureRules) {
    struct Case {
        const char* arch;
        uint64_t total;
        const char* expected;
    } cases[] =
        {
            {"x64", 8071, "4096"},  {"x64", 8192, "4096"}, {"x64", 3980, "2048"},
            {"x64", 16384, "8192"}, {"x64", 6000, "3072"}, {"x64", 1, "1024"},
            {"x64", 0, "1024"},  // unknown total never gives "0"
            {"x86", 8192, "2000"},  {"x86", 2049, "2000"}, {"x86", 2048, "1024"},
            {"", 16384, "2000"},
        };
    for (const auto& c : cases)
        EXPECT_EQ(默认内存(c.arch, c.total), c.expected) << c.arch << c.total;
}

TEST_F(StartupSettings, FirstRunWithJavaWritesDefaultsAndAsksForSettings) {
    auto 结果 = 启动_读取设置(状态, kJava17, 16384, 界面);
    EXPECT_TRUE(结果.先显示设置窗口);
    EXPECT_FALSE(结果.启动服务器状态线程);
    EXPECT_TRUE(界面.记录.empty());
    EXPECT_EQ(状态.最大内存, "8192");
    EXPECT_EQ(get(节_启动器, "最大内存"), "8192");
    // The Java information holds a folder with its closing slash, to which the program name is
    // added.
    EXPECT_EQ(状态.JAVA路径, "/usr/lib/jvm/java-17/bin/java");
    EXPECT_EQ(get(节_启动器, "java路径"), "/usr/lib/jvm/java-17/bin/java");
    // No player name: the tokens are emptied but the keys are there.
    EXPECT_EQ(support::profile_find(*platform::read_file(状态.配置文件), 节_统一登录, "TokenA"),
              "");
    EXPECT_NE(platform::read_file(状态.配置文件)->find("TokenC=\r\n"), std::string::npos);
}

TEST_F(StartupSettings, FirstRunWithoutJavaWarnsAndUsesThe32BitRule) {
    // The architecture says x64 but there is no path, so it is replaced by x86 before memory is
    // computed: 16384 MB gives 2000 and not 8192.
    auto 结果 = 启动_读取设置(状态, {"", "", "x64"}, 16384, 界面);
    EXPECT_TRUE(结果.先显示设置窗口);
    ASSERT_EQ(界面.记录.size(), 1u);
    EXPECT_EQ(界面.记录[0].标题, "提示 :");
    EXPECT_EQ(界面.记录[0].文本, "没有找到java安装路径，请手动指定!");
    EXPECT_EQ(界面.记录[0].按钮, std::vector<std::string>{"确认"});
    EXPECT_EQ(状态.JAVA信息[2], "x86");
    EXPECT_EQ(状态.最大内存, "2000");
    EXPECT_EQ(状态.JAVA路径, "java");
    EXPECT_EQ(get(节_启动器, "JAVA路径"), "java");
}

TEST_F(StartupSettings, AnyEssentialMissingRecomputesMemoryAndJava) {
    complete_launcher_settings();
    set(节_启动器, "玩家名字", "");
    set(节_统一登录, "TokenA", "a");
    // Only the player name is missing, yet the stored 3000 and the stored Java path are replaced
    // as well, and the token is emptied.
    启动_读取设置(状态, kJava17, 8071, 界面);
    EXPECT_EQ(get(节_启动器, "最大内存"), "4096");
    EXPECT_EQ(get(节_启动器, "java路径"), "/usr/lib/jvm/java-17/bin/java");
    EXPECT_EQ(get(节_统一登录, "TokenA"), "");
}

TEST_F(StartupSettings, CompleteSettingsAreReadAndNothingIsWritten) {
    complete_launcher_settings();
    set(节_启动器, "是否正版登陆", "真");
    ASSERT_TRUE(保存密码(状态.游戏目录, "密码Pass", 默认密码文件口令));
    // Taken after the password is saved, so the comparison at the end covers only what the
    // start-up read does.
    std::string before = *platform::read_file(状态.配置文件);

    auto 结果 = 启动_读取设置(状态, kJava17, 8192, 界面);
    EXPECT_FALSE(结果.先显示设置窗口);
    EXPECT_EQ(状态.玩家名字, "Steve");
    EXPECT_EQ(状态.最大内存, "3000");
    EXPECT_EQ(状态.JAVA路径, "/opt/java/bin/java");
    EXPECT_TRUE(状态.是否正版登陆);
    EXPECT_EQ(状态.正版密码, "密码Pass");
    EXPECT_FALSE(状态.统一登录启用);
    EXPECT_EQ(*platform::read_file(状态.配置文件), before);
}

// A settings write cut short by a crash leaves the writer's temporary file beside the settings;
// the next start removes it, and nothing else: not a look-alike name, not a link or a folder,
// not a file another process is writing right now, and nothing in a dry run.
TEST_F(StartupSettings, StartRemovesOnlyTheStaleTemporaryFilesOfTheSettingsWriter) {
    namespace fs = std::filesystem;
    enum Kind { file, link, folder };
    struct Case {
        const char* name;
        Kind kind;
        bool old;
        bool removed;
    } cases[] = {
        {".orv-0123456789abcdef.tmp", file, true, true},
        {".orv-fedcba9876543210.tmp", file, false, false},  // a write in progress
        {".orv-1111111111111111.tmp", link, true, false},
        {".orv-2222222222222222.tmp", folder, true, false},
        {".orv-0123456789ABCDEF.tmp", file, true, false},
        {".orv-notes.tmp", file, true, false},
        {"x.orv-3333333333333333.tmp", file, true, false},
        {".orv-4444444444444444.tmp.bak", file, true, false},
    };
    complete_launcher_settings();
    dir.write("target", "kept");
    auto plant = [&] {
        for (const Case& c : cases) {
            fs::path at = dir / c.name;
            fs::remove_all(at);
            if (c.kind == file) dir.write(c.name, "half a settings file");
            if (c.kind == link) fs::create_symlink(dir / "target", at);
            if (c.kind == folder) fs::create_directory(at);
            if (c.old && c.kind != link)
                fs::last_write_time(at, fs::file_time_type::clock::now() - std::chrono::minutes(5));
        }
    };
    plant();
    启动_读取设置(状态, kJava17, 8192, 界面, 首次默认值::仅内存);
    for (const Case& c : cases) EXPECT_TRUE(fs::exists(fs::symlink_status(dir / c.name))) << c.name;

    启动_读取设置(状态, kJava17, 8192, 界面);
    for (const Case& c : cases)
        EXPECT_EQ(!fs::exists(fs::symlink_status(dir / c.name)), c.removed) << c.name;
    EXPECT_EQ(platform::read_file(dir / "target"), "kept");
    EXPECT_EQ(get(节_启动器, "玩家名字"), "Steve");
}

// The official log-in switch is absent and so reads as off; the saved password must then stay out
// of the state although its file exists.
TEST_F(StartupSettings, PasswordIsOnlyReadForTheOfficialAccount) {
    complete_launcher_settings();
    ASSERT_TRUE(保存密码(状态.游戏目录, "pw", 默认密码文件口令));
    启动_读取设置(状态, kJava17, 8192, 界面);
    EXPECT_EQ(状态.正版密码, "");
}

TEST_F(StartupSettings, UnifiedLoginNeedsIdAndBothTokens) {
    complete_launcher_settings();
    set(节_统一登录, "启用", "真");
    set(节_统一登录, "ID", "srv01");
    set(节_统一登录, "TokenA", "access");
    set(节_统一登录, "UUID", "uuid-1");

    auto 结果 = 启动_读取设置(状态, kJava17, 8192, 界面);
    // The two results are independent: the missing TokenC asks for the settings window, while the
    // ID alone is enough to start the status thread.
    EXPECT_TRUE(结果.先显示设置窗口) << "TokenC is empty";
    EXPECT_TRUE(结果.启动服务器状态线程);
    EXPECT_TRUE(状态.统一登录启用);
    EXPECT_EQ(状态.统一登录地址, "https://unified.test:233/srv01/");
    EXPECT_EQ(状态.TokenA, "access");
    EXPECT_EQ(状态.UUID, "uuid-1");

    set(节_统一登录, "TokenC", "client");
    结果 = 启动_读取设置(状态, kJava17, 8192, 界面);
    EXPECT_FALSE(结果.先显示设置窗口);
    EXPECT_EQ(状态.TokenC, "client");

    set(节_统一登录, "ID", "../x");
    启动_读取设置(状态, kJava17, 8192, 界面);
    // The slash is escaped as %2F, so an ID cannot add a path level to the address.
    EXPECT_EQ(状态.统一登录地址, "https://unified.test:233/..%2Fx/") << "the id stays one segment";

    set(节_统一登录, "ID", "");
    结果 = 启动_读取设置(状态, kJava17, 8192, 界面);
    EXPECT_TRUE(结果.先显示设置窗口);
    EXPECT_FALSE(结果.启动服务器状态线程);
}

TEST_F(StartupSettings, DisabledUnifiedLoginLeavesItsValuesEmpty) {
    complete_launcher_settings();
    set(节_统一登录, "启用", "假");
    set(节_统一登录, "ID", "srv01");
    set(节_统一登录, "TokenA", "access");
    auto 结果 = 启动_读取设置(状态, kJava17, 8192, 界面);
    EXPECT_FALSE(结果.启动服务器状态线程);
    EXPECT_FALSE(结果.先显示设置窗口);
    // The file does hold an ID and a token; with the switch off they are not copied into the
    // state.
    EXPECT_EQ(状态.统一登录ID, "");
    EXPECT_EQ(状态.统一登录地址, "");
    EXPECT_EQ(状态.TokenA, "");
}

// Files other editors leave: the settings are found, so nothing is filled in over them.
TEST_F(StartupSettings, SettingsFileShapesReadAsTheirKeys) {
    const std::string keys =
        "[dedevodived]\r玩家名字=Steve\r最大内存=3000\rjava路径=/opt/java/bin/java";
    const std::string shapes[] = {
        "\xEF\xBB\xBF" + keys,  // UTF-8 with its byte-order mark, CR line ends, no last end
        support::utf8_to_gbk(keys),
    };
    for (const std::string& shape : shapes) {
        dir.write("vrnconfig.ini", shape);
        auto 结果 = 启动_读取设置(状态, kJava17, 8192, 界面);
        EXPECT_FALSE(结果.先显示设置窗口);
        EXPECT_EQ(状态.玩家名字, "Steve");
        EXPECT_EQ(状态.最大内存, "3000");
        // Comparing all bytes also shows that the mark, the encoding and the bare CR line ends
        // were not rewritten.
        EXPECT_EQ(*platform::read_file(状态.配置文件), shape) << "nothing appended";
    }
}

TEST_F(StartupSettings, SettingsLinkedFromOutsideAreReadAndNeverWritten) {
    TempFolder elsewhere;
    elsewhere.write("shared.ini", "[dedevodived]\r\n最大内存=3000\r\n");
    std::string target = elsewhere / "shared.ini";
    // Linking fails if the path exists, so this must come before anything writes the settings
    // file.
    ASSERT_EQ(::symlink(target.c_str(), 状态.配置文件.c_str()), 0);

    auto 结果 = 启动_读取设置(状态, kJava17, 8192, 界面);
    EXPECT_TRUE(结果.先显示设置窗口);  // no player name in it
    // Java was found, so the only message is the one about the link.
    ASSERT_EQ(界面.记录.size(), 1u);
    EXPECT_EQ(界面.记录[0].文本,
              "设置文件 vrnconfig.ini 是指向运行目录以外的文件的链接，启动器只读取其中的设置，"
              "更改的设置不会被保存。");
    // The first-run defaults went nowhere: the link and its target are as they were.
    EXPECT_EQ(*platform::read_file(target), "[dedevodived]\r\n最大内存=3000\r\n");
    // The path must still be a link: a write that replaced it with an ordinary file would leave
    // the target unchanged and pass the check above.
    EXPECT_TRUE(platform::profile_is_outside_link(状态.配置文件));
}

}  // namespace
