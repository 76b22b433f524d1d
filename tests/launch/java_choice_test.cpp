// Finding every installed Java and choosing the one a version asks for, over stand-in Java
// homes (a shell script named java and a release file).
#include "launch/java_choice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "launch/version_chain.h"
#include "launch_fixture.h"
#include "platform/files.h"
#include "platform/java_locations.h"
#include "platform/system_info.h"
#include "startup/java_runtime.h"

namespace orv::launch {
namespace {

using Strings = std::vector<std::string>;

// The search reports homes with links resolved, so expected paths are resolved as well; otherwise
// a temporary folder reached through a link would never match.
std::string real(const std::string& path) {
    return platform::路径_真实路径(path);
}

// Homes of each kind the search must tell apart: usable ones, one without a release file, one
// whose program can't be run, and an empty folder. "odd" lies outside the searched folders and
// serves only as a configured Java.
struct JavaHomes : ::testing::Test {
    test::TempFolder dir;
    void SetUp() override {
        test::java_home(dir / "jdks/fake-11", "11.0.22");
        test::java_home(dir / "jdks/no-release", "");
        // Mode 0600 leaves out the execute bit, so this home must not be listed although its
        // release file is fine.
        test::java_home(dir / "jdks/not-runnable", "16", 0600);
        platform::make_folders(dir / "jdks/empty");
        test::java_home(dir / "solo/fake-22", "22.0.1");
        test::java_home(dir / "odd", "");  // a Java whose version cannot be told
    }
    std::string java(const std::string& home) const { return real(dir / home) + "/bin/java"; }
    // The two forms an entry may take: a folder that holds homes, and the bin folder of a single
    // home, here with a trailing slash.
    Strings folders() const { return {dir / "jdks", dir / "solo/fake-22/bin/"}; }
};

TEST_F(JavaHomes, EveryPlaceIsSearchedAndEachHomeListedOnce) {
    test::java_home(dir / "sys/fake-21", "21.0.3");
    test::java_home(dir / "sys/fake-8", "1.8.0_402");
    // The link leads to fake-21, which would appear twice if homes were compared by their
    // unresolved paths.
    std::filesystem::create_directory_symlink(dir / "sys/fake-21", dir / "sys/alias");
    platform::Java查找位置 places;
    // A folder of homes, a home's bin folder; JAVA_HOME names a home already met.
    places.用户目录 = {dir / "jdks", dir / "solo/fake-22/bin/", dir / "missing", ""};
    places.JAVA_HOME = dir / "jdks/fake-11";
    places.系统目录 = dir / "sys";
    places.已注册 = false;
    Strings homes = platform::所有Java目录(places);
    // The player's folders come before the system folder, and inside a folder the order is by name
    // as text, which puts fake-21 before fake-8. Missing and blank entries are passed over without
    // an error.
    EXPECT_EQ(homes, (Strings{real(dir / "jdks/fake-11"), real(dir / "jdks/no-release"),
                              real(dir / "solo/fake-22"), real(dir / "sys/fake-21"),
                              real(dir / "sys/fake-8")}));
    std::vector<Java安装> found = JAVA_列出于(homes);
    ASSERT_EQ(found.size(), 4u);  // the home without a release file tells no version
    EXPECT_EQ(found[0],
              (Java安装{real(dir / "jdks/fake-11"), java("jdks/fake-11"), "11.0.22", 11}));
    EXPECT_EQ(found[1].主版本, 22);
    EXPECT_EQ(found[2].主版本, 21);
    EXPECT_EQ(found[3], (Java安装{real(dir / "sys/fake-8"), java("sys/fake-8"), "1.8.0_402", 8}));
    // The list the settings window shows starts with the player's folders.
    std::vector<Java安装> listed = JAVA_列出(folders());
    // A lower bound, because Javas installed on the machine may follow the two from the player's
    // folders.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0].程序, java("jdks/fake-11"));
    EXPECT_EQ(listed[1].程序, java("solo/fake-22"));
}

// The configured Java is kept when it fits, when no version is asked for or when its own version
// is unknown and nothing better is found. Otherwise an installed Java with exactly the needed
// major version replaces it: 11 configured and 22 needed gives fake-22. Only a Java known to be
// wrong with no replacement is an error.
TEST_F(JavaHomes, TheVersionsJavaIsChosenOrTheLaunchSaysWhatToInstall) {
    std::string j11 = dir / "jdks/fake-11/bin/java";
    std::string j22 = dir / "solo/fake-22/bin/java";
    std::string odd = dir / "odd/bin/java";
    std::string none =
        "此版本需要 Java 99，设置的 Java 是 11，也没有找到已安装的 Java 99。请安装 "
        "Java 99（Debian/Ubuntu 的软件包 openjdk-99-jre），或在设置中把它所在的文件夹"
        "加入 Java 目录。";
    struct Case {
        std::string configured;
        int needed;
        // Exactly one of the two is filled in each row: a program to start or a message for the
        // player.
        std::string program, error;
    } cases[] = {
        {j11, 22, java("solo/fake-22"), ""},
        {j22, 11, java("jdks/fake-11"), ""},
        {j11, 11, j11, ""},  // the settings' Java as it is written
        {j11, 0, j11, ""},   // the version names none
        {j11, 99, "", none},
        {odd, 22, java("solo/fake-22"), ""},
        {odd, 99, odd, ""},  // not known to be wrong: kept
    };
    for (const Case& c : cases) {
        Java选择 choice = 选择启动Java(c.configured, c.needed, folders());
        EXPECT_EQ(choice.程序, c.program) << c.configured << " for " << c.needed;
        EXPECT_EQ(choice.错误, c.error) << c.configured << " for " << c.needed;
    }
}

// A downloaded runtime of the named component comes after a settings' Java of the right
// version and before any other installed Java; a chain naming no Java never reaches it.
TEST_F(JavaHomes, ADownloadedRuntimeComesBeforeTheInstalledJava) {
    std::string j11 = dir / "jdks/fake-11/bin/java";
    std::string odd = dir / "odd/bin/java";
    std::string runtime = dir / "runtime/java-runtime-delta/linux/java-runtime-delta/bin/java";
    struct Case {
        std::string configured;
        int needed;
        std::string program;
    } cases[] = {
        {j11, 11, j11}, {j11, 22, runtime}, {j11, 99, runtime}, {odd, 22, runtime}, {j11, 0, j11},
    };
    for (const Case& c : cases) {
        Java选择 choice =
            选择启动Java(c.configured, c.needed, folders(), 未指定Java::设置的, runtime);
        EXPECT_EQ(choice.程序, c.program) << c.configured << " for " << c.needed;
        EXPECT_EQ(choice.错误, "");
        std::vector<Java安装> found = JAVA_列出(folders());
        EXPECT_EQ(选择Java(c.configured, JAVA_程序主版本(c.configured), c.needed, found,
                           未指定Java::设置的, runtime)
                      .程序,
                  c.program);
    }
}

// A chain that names no Java is of the years before Java 9: a launch looks for a Java 8 and
// says why it goes on without one; an installer's tools keep the settings' Java.
TEST_F(JavaHomes, AChainNamingNoJavaLaunchesOnJava8) {
    test::java_home(dir / "old/fake-8", "1.8.0_402");
    test::java_home(dir / "old/fake-7", "1.7.0_80");
    std::string j8 = dir / "old/fake-8/bin/java";
    std::string j11 = dir / "jdks/fake-11/bin/java";
    std::string j7 = dir / "old/fake-7/bin/java";
    std::string odd = dir / "odd/bin/java";
    Strings with8 = folders();
    with8.push_back(dir / "old");
    std::string note =
        "此版本未指定所需的 Java，这类旧版本在 Java 9 及以上可能崩溃；没有找到已安装的 Java "
        "8，将使用设置的 Java 11 启动。";
    struct Case {
        std::string configured;
        bool java8_installed;
        未指定Java mode;
        std::string program, note;
    } cases[] = {
        {j11, true, 未指定Java::优先Java8, java("old/fake-8"), ""},
        {j11, false, 未指定Java::优先Java8, j11, note},
        {j8, true, 未指定Java::优先Java8, j8, ""},
        {j7, false, 未指定Java::优先Java8, j7, ""},  // older than 9 runs these versions
        {odd, true, 未指定Java::优先Java8, java("old/fake-8"), ""},
        {odd, false, 未指定Java::优先Java8, odd, ""},  // not known to be wrong
        {j11, true, 未指定Java::设置的, j11, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured + (c.java8_installed ? " with 8" : " without 8"));
        Java选择 choice =
            选择启动Java(c.configured, 0, c.java8_installed ? with8 : folders(), c.mode);
        EXPECT_EQ(choice.程序, c.program);
        EXPECT_EQ(choice.提示, c.note);
        EXPECT_EQ(choice.错误, "");
    }
}

// The chain is read from the child upwards and the first usable majorVersion wins. A whole number
// written as a string counts, so "8" gives 8. A negative number, a fraction, a string with other
// text in it or a javaVersion that is no object is passed over, and the parent's 17 applies.
TEST(JavaVersionOfAChain, NearestNamedVersionChildFirst) {
    struct Case {
        const char* child;
        int expected;
    } cases[] = {
        {R"({"inheritsFrom":"P"})", 17},
        {R"({"inheritsFrom":"P","javaVersion":{"component":"x","majorVersion":21}})", 21},
        {R"({"inheritsFrom":"P","javaVersion":{"majorVersion":"8"}})", 8},
        {R"({"inheritsFrom":"P","javaVersion":{"majorVersion":-1}})", 17},
        {R"({"inheritsFrom":"P","javaVersion":{"majorVersion":17.5}})", 17},
        {R"({"inheritsFrom":"P","javaVersion":{"majorVersion":"21; rm"}})", 17},
        {R"({"inheritsFrom":"P","javaVersion":21})", 17},
    };
    for (const Case& c : cases) {
        test::GameFolder g;
        g.version("C", c.child);
        g.version("P", R"({"javaVersion":{"component":"java-runtime-gamma","majorVersion":17}})");
        EXPECT_EQ(链Java主版本(读版本链(g.game, "C")), c.expected) << c.child;
    }
    test::GameFolder g;
    // Zero means that no version in the chain names a Java; 选择启动Java then keeps the configured
    // one.
    g.version("C", "{}");
    EXPECT_EQ(链Java主版本(读版本链(g.game, "C")), 0);
}

}  // namespace
}  // namespace orv::launch
