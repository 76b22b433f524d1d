/*
 * Checks how Java versions are read from release files, how the player's list of Java folders is
 * split and extended, and how a Java home is turned into version, bin folder and architecture. The
 * parsing tests are tables of plain text, while the search test writes release files into a
 * temporary folder and feeds the bin folder it finds back into the version check. One test also
 * looks at the Java of the machine itself and accepts that there may be none.
 */
#include "startup/java_runtime.h"

#include <gtest/gtest.h>

#include "launch_fixture.h"

namespace orv {
namespace {

// The version line stands between two others, so the check has to find it by its key and not by
// its position.
std::string release(std::string_view version) {
    return "IMPLEMENTOR=\"x\"\nJAVA_VERSION=\"" + std::string(version) + "\"\nOS_NAME=\"Linux\"\n";
}

// Java 8 needs at least update 101: 1.8.0_101 passes, while 1.8.0_100 and a plain 1.8.0 fail. From
// the new numbering on, no update number is needed. Text without a readable version fails.
TEST(JavaRuntime, VersionCheck) {
    struct Case {
        std::string text;
        bool passes;
    } cases[] = {
        {release("1.8.0_101"), true},
        {release("1.8.0_251"), true},
        {release("1.8.0_100"), false},
        {release("1.7.0_80"), false},
        {release("17.0.2"), true},
        {release("21"), true},
        {release("11.0.2"), true},
        {release("1.8.0"), false},
        {"java_version=\"1.8.0_202\"", true},  // case is ignored
        {"", false},
        {"JAVA_VERSION=\"garbage\"", false},
        {release("1.8.0_x"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(JAVA_版本合格(c.text), c.passes) << c.text;
}

// In the old numbering the major version is the number after "1.", so 1.8.0_251 gives 8; otherwise
// it is the leading number, so 25-ea gives 25. Zero stands for unknown.
TEST(JavaRuntime, MajorVersionOfEachNumbering) {
    struct Case {
        const char* version;
        int major;
    } cases[] = {
        {"1.8.0_251", 8}, {"1.7.0_80", 7}, {"17.0.2", 17}, {"21", 21},
        {"25-ea", 25},    {"", 0},         {"garbage", 0}, {"0.9", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(JAVA_主版本(c.version), c.major) << c.version;
}

// Spaces around an entry are trimmed and blank entries dropped, but a space inside a path stays.
TEST(JavaRuntime, PlayersJavaFoldersAreSeparatedBySemicolons) {
    EXPECT_EQ(JAVA_用户目录(" /opt/jdk 21 ; ;/home/p/jdks;"),
              (std::vector<std::string>{"/opt/jdk 21", "/home/p/jdks"}));
    EXPECT_TRUE(JAVA_用户目录("").empty());
}

// Folders are compared without their trailing slashes: "/opt/jdks" is found in an entry
// "/opt/jdks/", which keeps its own spelling. A new folder is added trimmed and without the slash,
// except that "/" stays whole. A blank folder adds nothing.
TEST(JavaRuntime, AFolderIsAddedToThePlayersJavaFoldersOnce) {
    const struct {
        const char *value, *folder, *expected;
    } cases[] = {
        {"", "/opt/jdks", "/opt/jdks"},
        {"/opt/jdk 21", " /opt/jdks/ ", "/opt/jdk 21;/opt/jdks"},
        {" /opt/jdks/ ; ;/home/p/jdks", "/opt/jdks", "/opt/jdks/;/home/p/jdks"},
        {"/home/p/jdks", "/home/p/jdks//", "/home/p/jdks"},
        {"/", "/", "/"},
        {"/opt/jdk", "  ", "/opt/jdk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JAVA_加入用户目录(c.value, c.folder), c.expected) << c.value << " + " << c.folder;
}

TEST(JavaRuntime, FindFillsTheThreeItemsFromTheFirstHomeWithAVersion) {
    test::TempFolder dir;
    dir.write("broken/release", "nothing here");
    dir.write("jdk17/release", release("17.0.2"));
    dir.write("jdk8/release", release("1.8.0_301"));
    // The order of the list decides: the missing home and the one without a version are skipped,
    // then jdk17 wins before jdk8 is looked at. The flag selects "x64" or "x86".
    Java信息 info =
        JAVA_查找于({dir / "missing", dir / "broken", dir / "jdk17", dir / "jdk8"}, true);
    EXPECT_EQ(info, (Java信息{"17", dir / "jdk17/bin/", "x64"}));
    EXPECT_TRUE(JAVA_检查版本(info[1]));
    info = JAVA_查找于({dir / "jdk8"}, false);
    // For the old numbering the first item is "1.8", not the major version 8 that JAVA_主版本 would
    // give.
    EXPECT_EQ(info, (Java信息{"1.8", dir / "jdk8/bin/", "x86"}));
    // The JRE inside a Java 8 JDK has no release file of its own: the JDK's tells its version.
    dir.write("jdk8/jre/bin/java", "");
    info = JAVA_查找于({dir / "jdk8/jre"}, true);
    EXPECT_EQ(info, (Java信息{"1.8", dir / "jdk8/jre/bin/", "x64"}));
    EXPECT_TRUE(JAVA_检查版本(info[1]));
    info = JAVA_查找于({dir / "broken"}, true);
    // With nothing found the architecture falls back to "x86", even though the flag was true.
    EXPECT_EQ(info, (Java信息{"", "", "x86"}));
    EXPECT_FALSE(JAVA_检查版本(""));
    EXPECT_FALSE(JAVA_检查版本(dir / "missing/bin/"));
}

TEST(JavaRuntime, SystemJavaIsFoundAndInstallerAddresses) {
    Java信息 info = JAVA_查找();
    // A machine without Java is no failure, so the checks apply only when one was found.
    if (!info[0].empty()) {
        EXPECT_EQ(info[1].back(), '/');
        EXPECT_TRUE(JAVA_检查版本(info[1]));  // the machine's JDK is 17
    }
    auto ep = test::test_endpoints();
    // test_endpoints leaves this address unset, so the test supplies it.
    ep.mirror_api = "https://api.test";
    EXPECT_EQ(JAVA_取安装包地址(1, ep), "https://api.test/java/jre_x64.exe");
    EXPECT_EQ(JAVA_取安装包地址(0, ep), "https://api.test/java/jre_x86.exe");
    EXPECT_EQ(JAVA_取安装包地址(2, ep), "");
}

// Only the last part of the path is matched, as a whole and without regard to case. A folder named
// java.exe and a program named myjava.exe therefore stay as they are.
TEST(JavaRuntime, WindowsProgramNamesMeanJavaInTheSameFolder) {
    struct Case {
        const char* setting;
        const char* program;
    } cases[] = {
        {"/opt/jdk/bin/javaw.exe", "/opt/jdk/bin/java"},
        {"/opt/jdk/bin/JAVA.EXE", "/opt/jdk/bin/java"},
        {"/opt/jdk/bin/Javaw.Exe", "/opt/jdk/bin/java"},
        {"javaw.exe", "java"},
        {"java.exe", "java"},
        {"/opt/jdk/bin/java", "/opt/jdk/bin/java"},
        {"/opt/java.exe/bin/java", "/opt/java.exe/bin/java"},
        {"/opt/jdk/bin/myjava.exe", "/opt/jdk/bin/myjava.exe"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(JAVA_本机程序(c.setting), c.program) << c.setting;
}

}  // namespace
}  // namespace orv
