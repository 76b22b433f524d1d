// The rule table over real reports from public bug trackers (data/README.md says whose), and the
// cases where a careless table would name a wrong cause.
#include "diagnosis/diagnosis.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace orv::test {
namespace {

using diagnosis::诊断;
using diagnosis::诊断材料;
using diagnosis::读取诊断材料;

// Report texts go through 诊断, and the tests check the cause id, the wording of the cause and the
// evidence it returns. Saved reports are loaded by data() through 读取诊断材料; short ones are built in
// place from a name and a text. A report that cannot be read is recorded as a failure, and data()
// returns empty material so that the calling test can go on. Besides texts that match a rule, the
// tests cover texts that resemble one but must stay unknown, and several files that compete for
// the cause.
诊断材料 data(const std::string& name) {
    std::string error;
    auto m = 读取诊断材料(std::string(ORV_TEST_DATA) + "/data/" + name, error);
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // one.
    EXPECT_TRUE(m) << error;
    return m.value_or(诊断材料{});
}

// The cause id is compared whole, the other two texts only as substrings. An empty named is found
// in any text, so such a row makes no demand on the cause's wording.
struct RealCase {
    const char* file;
    const char* cause;
    const char* named;     // in the cause text (the mod, the file), or ""
    const char* evidence;  // in the evidence line
};

TEST(Diagnosis, RealReportsGetTheirCauseAndEvidence) {
    // The two Fabric version rows must be told apart: a requirement on Minecraft itself is
    // mod-wrong-game-version, one on another dependency is mod-dependency.
    const RealCase cases[] = {
        {"oom-heap-crash.txt", "oom-heap", "", "java.lang.OutOfMemoryError: Java heap space"},
        {"heap-reserve.log", "heap-reserve", "", "1505280KB object heap"},
        {"fabric-missing-dependency.log", "mod-dependency", "Big Globe", "which is missing"},
        {"fabric-wrong-dependency-version.log", "mod-dependency", "YetAnotherConfigLib",
         "requires version 0.104.0+1.21.1"},
        {"fabric-wrong-game-version.log", "mod-wrong-game-version", "Dispenser Configurator",
         "'Minecraft' (minecraft)"},
        {"forge-missing-dependency.log", "mod-dependency", "chiselsandbits_tfc", "Mod ID: 'tfc'"},
        {"forge-duplicate-mods.log", "duplicate-mod", "rubidium", "xenon-1.20.1-0.3.1.jar"},
        {"forge-mixin-apply.log", "mixin-failed", "forge-badoptimizations", "FAILED during APPLY"},
        {"java-too-old.log", "java-too-old", "", "class file version 60.0"},
        {"pixel-format-crash.txt", "graphics-driver", "", "Pixel format not accelerated"},
        {"bind-port.log", "port-in-use", "", "FAILED TO BIND TO PORT"},
    };
    for (const auto& c : cases) {
        auto m = data(c.file);
        // Each report is diagnosed alone, so its cause cannot come from a neighbouring file.
        auto r = 诊断({m});
        EXPECT_EQ(r.原因编号, c.cause) << c.file << ": " << r.证据;
        EXPECT_NE(r.原因.find(c.named), std::string::npos) << c.file << ": " << r.原因;
        EXPECT_NE(r.证据.find(c.evidence), std::string::npos) << c.file << ": " << r.证据;
        EXPECT_EQ(r.证据.find('\n'), std::string::npos) << "one line: " << r.证据;
        // The source is the name of the material that held the evidence, so a reader can find the
        // line again.
        EXPECT_EQ(r.来源, m.名称);
        EXPECT_FALSE(r.建议.empty());
    }
}

TEST(Diagnosis, ReportsOutsideTheTableAreUnknownWithTheirFirstLines) {
    for (const char* file : {"unknown-ticking-entity.txt", "unknown-exit-255.log"}) {
        auto r = 诊断({data(file)});
        EXPECT_EQ(r.原因编号, "unknown") << file << ": " << r.原因 << " / " << r.证据;
        // Without a matching rule the evidence still has to show the exception, so the reader is
        // not left with a bare "unknown".
        EXPECT_NE(r.证据.find("NullPointerException: Ticking entity"), std::string::npos) << r.证据;
    }
    // Mixin names in a stack frame's transformer list are not a failed mixin, and a crash
    // report that suspects no mod names none.
    auto none = 诊断({{"crash.txt",
                       "Description: Rendering\n\nSuspected Mods: NONE\n"
                       "\tat a.B(pl:mixin:APP:sodium.mixins.json:Foo)\n"}});
    EXPECT_EQ(none.原因编号, "unknown") << none.原因;
    EXPECT_EQ(none.证据.find("//"), std::string::npos);
    // No material at all is valid input and also gives unknown.
    EXPECT_EQ(诊断({}).原因编号, "unknown");
}

TEST(Diagnosis, SpecificCausesWinOverGeneralOnesAcrossFiles) {
    // The log has a missing class; the crash report the cause behind it.
    诊断材料 log{"latest.log", "java.lang.NoClassDefFoundError: a/b/C\n"};
    诊断材料 report{"crash.txt", "Caused by: java.lang.OutOfMemoryError: Metaspace\n"};
    // The log comes first and matches a rule of its own, yet the report wins: the more specific
    // cause counts for more than the order of the files.
    EXPECT_EQ(诊断({log, report}).原因编号, "oom-metaspace");
    EXPECT_EQ(诊断({log, report}).来源, "crash.txt");
    // The log alone shows that its missing class is recognised, so above it was outranked and not
    // overlooked.
    EXPECT_EQ(诊断({log}).原因编号, "missing-class");
    EXPECT_NE(诊断({log}).原因.find("a/b/C"), std::string::npos);

    struct Case {
        const char* text;
        const char* cause;
        const char* named;
    };
    // In the dependency rows the named mod is the one that makes the demand: examplemod requires
    // geckolib, and the cause must mention examplemod. In the stack row the jar is followed by a
    // suffix such as %23123!/:0.5.1.f, and the check needs the name only up to .jar.
    const Case cases[] = {
        {"java.lang.ClassCastException: class jdk.internal.loader.ClassLoaders$AppClassLoader "
         "cannot be cast to class java.net.URLClassLoader",
         "launchwrapper-new-java", ""},
        {"Unrecognized option: --add-opens\nError: Could not create the Java Virtual Machine.",
         "java-8-modules", ""},
        {"Error: Invalid or corrupt jarfile /g/versions/1.8/1.8.jar", "damaged-file",
         "/g/versions/1.8/1.8.jar"},
        {"java.lang.UnsatisfiedLinkError: no lwjgl64 in java.library.path", "natives-missing",
         "lwjgl64"},
        {"Suspected Mods: \n\tCreate (create), Version: 0.5.1.f\n", "suspected-mod", "Create"},
        {"# Problematic frame:\n# C  [libnvidia-glcore.so.535+0x1234]\n", "graphics-driver", ""},
        {"#  EXCEPTION_ACCESS_VIOLATION (0xc0000005) at pc=0x00007ffb\n# Problematic frame:\n"
         "# C  [ig9icd64.dll+0x1a2b3]\n",
         "graphics-driver", ""},
        // An access violation outside a graphics driver is not one.
        {"#  EXCEPTION_ACCESS_VIOLATION (0xc0000005)\n# C  [jvm.dll+0x1234]\n", "unknown", ""},
        {"[main/ERROR]: Mod examplemod requires geckolib 4.4 or above\n"
         "Currently, geckolib is not installed\n",
         "mod-dependency", "examplemod"},
        {"net.minecraftforge.fml.common.MissingModsException: Mod thaumicjei (Thaumic JEI) "
         "requires [thaumcraft@[6.1.BETA21,)]",
         "mod-dependency", "thaumicjei"},
        {"DemoGame: native file libdemo.so is not in java.library.path (/tmp/n)", "natives-missing",
         "libdemo.so"},
        // The topmost frame from a mod's jar, past the game's and the loader's.
        {"java.lang.IllegalStateException: x\n"
         "\tat net.minecraft.world.level.Level.m_46(Level.java:5) "
         "~[client-1.20.1-srg.jar%23968!/:?]\n"
         "\tat net.minecraftforge.eventbus.EventBus.post(EventBus.java:9) "
         "~[eventbus-6.0.5.jar%2387!/:?]\n"
         "\tat com.simibubi.create.Foo.bar(Foo.java:12) "
         "~[create-1.20.1-0.5.1.f.jar%23123!/:0.5.1.f]\n",
         "stack-top-mod", "create-1.20.1-0.5.1.f.jar"},
        {"[main/WARN]: Mixin apply for mod sodium failed sodium.mixins.json:X -> Y", "mixin-failed",
         "sodium"},
    };
    for (const auto& c : cases) {
        // All texts get the same name "f", so the cause has to come from the text and not from a
        // file name.
        auto r = 诊断({{"f", c.text}});
        EXPECT_EQ(r.原因编号, c.cause) << c.text;
        EXPECT_NE(r.原因.find(c.named), std::string::npos) << r.原因;
    }
}

TEST(Diagnosis, HugeFilesAreReadByHeadAndTailOnly) {
    TempFolder folder;
    // Three times the kept size is more than head and tail hold together, so part of the middle
    // has to be dropped.
    std::string middle(3 * diagnosis::材料保留字节, 'x');
    folder.write("big.log",
                 "HEAD first line\n" + middle + "\nTAIL OutOfMemoryError: Java heap space\n");
    std::string error;
    auto m = 读取诊断材料(folder.path() + "/big.log", error);
    ASSERT_TRUE(m) << error;
    // Head and tail may each fill the kept size, and 16 bytes are left for whatever joins them.
    EXPECT_LE(m->文本.size(), 2 * diagnosis::材料保留字节 + 16);
    EXPECT_TRUE(m->文本.starts_with("HEAD first line"));
    // The error stands in the last line, so this cause is found only if the tail was kept, just as
    // the check above depends on the head.
    EXPECT_EQ(诊断({*m}).原因编号, "oom-heap");

    EXPECT_FALSE(读取诊断材料(folder.path() + "/none.log", error));
    // The message must name the path, so the user can see which file could not be read.
    EXPECT_NE(error.find(folder.path() + "/none.log"), std::string::npos) << error;
}

}  // namespace
}  // namespace orv::test
