/*
 * Exercises the typed settings object over a temporary file. Reads go to the file each time, so
 * writes made behind the object's back are seen by the next read. Listeners are shared between
 * copies and hear each write at once, except within a session, which holds the lock and passes its
 * writes on when it ends.
 */
#include "startup/settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files.h"
#include "startup/settings_file.h"
#include "support/temp_folder.h"

namespace {

using namespace orv;
using orv::test::TempFolder;

class Settings : public ::testing::Test {
  protected:
    TempFolder dir;
    // Built from the folder's path, so the folder has to be declared first.
    设置 s{dir / "vrnconfig.ini"};
    void raw(std::string_view 节, std::string_view 键, std::string_view 值) {
        写配置(s.文件(), 节, 键, 值);
    }
};

// The typed writes leave the same bytes as the key-by-key writes they replace.
TEST_F(Settings, WritesTheSameBytesAsTheKeyByKeyCalls) {
    std::string old_file = dir / "old.ini";
    s.置(文本键::玩家名字, "Steve");
    写配置(old_file, 节_启动器, "玩家名字", "Steve");
    s.置(文本键::JAVA路径, "/usr/bin/java");
    写配置(old_file, 节_启动器, "JAVA路径", "/usr/bin/java");
    s.置(开关键::统一登录启用, true);
    写配置(old_file, 节_统一登录, "启用", 真);
    s.置(文本键::自动进服参数, "--server a --port 1");
    写配置(old_file, 节_统一登录, "autoserver", "--server a --port 1");
    s.置版本隔离("1.12.2", true);
    // Isolation is stored the other way round: switching it on writes 假 under the version's name.
    写配置(old_file, 节_启动器, "1.12.2", 假);
    EXPECT_EQ(platform::read_file(s.文件()), platform::read_file(old_file));
}

TEST_F(Settings, EachSwitchReadsAnAbsentOrOtherValueItsOwnWay) {
    struct Case {
        开关键 key;
        const char* stored;  // nullptr: key absent
        bool expected;
    };
    // The two kinds of switch differ in their default: 是否正版登陆 is on only for 真, so "1" is off,
    // while 内存设置方式 is off only for 假, so "x" is on.
    const Case cases[] = {
        {开关键::是否正版登陆, nullptr, false}, {开关键::是否正版登陆, "真", true},
        {开关键::是否正版登陆, "1", false},     {开关键::内存设置方式, nullptr, true},
        {开关键::内存设置方式, "x", true},      {开关键::内存设置方式, "假", false},
        {开关键::调试模式, "真", true},         {开关键::自动进服, "假", false},
    };
    for (const auto& c : cases) {
        // Each case starts without a file, or a value from the case before would stand in for an
        // absent key.
        platform::remove_file(s.文件());
        if (c.stored) raw(位置(c.key).节, 位置(c.key).键, c.stored);
        EXPECT_EQ(s.取(c.key), c.expected)
            << 位置(c.key).键 << " = " << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(Settings, OnlyFalseUnderTheVersionNameIsolatesIt) {
    EXPECT_FALSE(s.版本隔离("1.8.9"));
    raw(节_启动器, "1.8.9", 真);
    EXPECT_FALSE(s.版本隔离("1.8.9"));
    s.置版本隔离("1.8.9", true);
    EXPECT_TRUE(s.版本隔离("1.8.9"));
    EXPECT_FALSE(s.版本隔离(""));  // no version selected writes and isolates nothing
    s.置版本隔离("", true);
    EXPECT_EQ(读配置(s.文件(), 节_启动器, ""), "");
}

TEST_F(Settings, TextKeysReadWhatTheFileHoldsNow) {
    raw(节_启动器, "java路径", "/opt/jdk/bin/java");
    EXPECT_EQ(s.取(文本键::JAVA路径), "/opt/jdk/bin/java");
    s.置(文本键::TokenA, "secret-token");
    EXPECT_EQ(platform::read_file(s.文件())->find("secret-token"), std::string::npos);
    EXPECT_EQ(s.取(文本键::TokenA), "secret-token");
    raw(节_统一登录, "TokenA", "");  // another writer: the next read sees it
    EXPECT_EQ(s.取(文本键::TokenA), "");
}

TEST_F(Settings, CopiesShareListenersWhichHearEveryWriteUntilTheyLeave) {
    std::vector<std::string> heard;
    设置 copy = s;
    auto id = s.订阅([&](std::string_view 节, std::string_view 键) {
        heard.push_back(std::string(节) + "/" + std::string(键));
    });
    copy.置(文本键::版本, "1.12.2");
    s.置(开关键::调试模式, true);
    s.退订(id);
    s.置(文本键::版本, "1.8.9");
    EXPECT_EQ(heard, (std::vector<std::string>{"dedevodived/版本", "dedevodived/调试模式"}));
}

TEST_F(Settings, ASessionHoldsTheLockAndListenersHearItsWritesAfterwards) {
    std::vector<std::string> heard;
    s.订阅([&](std::string_view, std::string_view 键) {
        heard.push_back(std::string(键) + "=" + s.取(文本键::TokenA));  // may read: lock is free
    });
    {
        // The inner scope matters: the session's end frees the lock and then calls the listeners,
        // whose callback reads the settings again.
        设置会话 session(s);
        ASSERT_TRUE(session.已锁定());
        EXPECT_TRUE(session.置(文本键::TokenA, "renewed"));
        EXPECT_TRUE(session.置(开关键::统一登录启用, true));
        EXPECT_NE(session.存储值(文本键::TokenA), "renewed");  // protected on disk
        EXPECT_EQ(session.取(文本键::TokenA), "renewed");
        EXPECT_TRUE(heard.empty());
    }
    // The callback adds the current TokenA whatever key was written, so the switch also shows
    // "renewed". Both calls come after both writes, in the order of writing.
    EXPECT_EQ(heard, (std::vector<std::string>{"TokenA=renewed", "启用=renewed"}));
}

}  // namespace
