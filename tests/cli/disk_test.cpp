// A full disk and a read-only folder through the real binary: an install against the demo
// mirror says so in plain words, naming the folder, and leaves what was on disk as it was.
#include <gtest/gtest.h>

#include <memory>

#include "cli_runner.h"
#include "mirror_server.h"
#include "platform/files.h"
#include "run_folder.h"
#include "support/demo_world.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

struct DiskCase {
    const char* name;
    bool (SmallDisk::*spoil)() const;
    const char* plain;  // what the player reads, before the folder's name
};

const DiskCase kDiskCases[] = {
    {"full", &SmallDisk::fill, "磁盘空间不足: "},
    {"read-only", &SmallDisk::make_read_only, "文件夹只读: "},
};

TEST(CliDisk, AnInstallOnAFullOrReadOnlyDiskSaysSoAndKeepsTheOldFiles) {
    for (const DiskCase& c : kDiskCases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        auto mirror = start_demo_mirror();
        ASSERT_TRUE(mirror && prepare_demo_run(*mirror, disk.path(), false));
        // A client jar of the wrong size, which the install replaces once it has a whole one.
        const std::string versions = disk / ".minecraft/versions/demo-1.0";
        ASSERT_TRUE(platform::make_folders(versions));
        ASSERT_TRUE(platform::write_file_atomic(versions + "/demo-1.0.jar", "old jar"));
        const std::string settings = platform::read_file(disk / "vrnconfig.ini").value_or("");
        ASSERT_FALSE(settings.empty());
        ASSERT_TRUE((disk.*c.spoil)());

        TempFolder home;
        CliResult r = run_cli({"--dir", disk.path(), "install", "vanilla", "demo-1.0", "--yes"},
                              {home.path(), home / "data", {}});
        EXPECT_NE(r.status, 0);
        // The files land in the installer's work folder first: that is the folder named.
        const std::string work = disk / ".minecraft/orvlanuch_downtemp/versions/demo-1.0";
        EXPECT_NE(r.err.find(std::string("原因: ") + c.plain + work + "\n"), std::string::npos)
            << r.out << r.err;
        EXPECT_EQ(r.err.find("No such file"), std::string::npos) << r.err;
        EXPECT_EQ(platform::read_file(versions + "/demo-1.0.jar"), "old jar");
        EXPECT_EQ(platform::read_file(disk / "vrnconfig.ini"), settings);
    }
}

// A launch records its version and fills first-run values into the settings: on a spoilt disk
// that fails, the player is told why, and the settings file keeps what it held.
TEST(CliDisk, ASettingsWriteOnAFullOrReadOnlyDiskSaysSoAndKeepsTheFile) {
    // The chosen version and a player name, but no memory or Java: both get written.
    const std::string settings =
        "[dedevodived]\r\n\xB0\xE6\xB1\xBE=t\r\n\xCD\xE6\xBC\xD2\xC3\xFB\xD7\xD6=Steve\r\n";
    for (const DiskCase& c : kDiskCases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        ASSERT_TRUE(platform::write_file_atomic(disk / "vrnconfig.ini", settings));
        ASSERT_TRUE(platform::write_file_atomic(disk / "endpoints.ini",
                                                demo::endpoints_ini("http://127.0.0.1:9")));
        ASSERT_TRUE(platform::make_folders(disk / ".minecraft/versions/t"));
        ASSERT_TRUE(platform::write_file_atomic(disk / ".minecraft/versions/t/t.json",
                                                R"({"id":"t","mainClass":"a.Main"})"));
        ASSERT_TRUE((disk.*c.spoil)());
        TempFolder home;
        CliResult r = run_cli({"--dir", disk.path(), "launch", "t", "--yes"},
                              {home.path(), home / "data", {}});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(std::string("设置未能保存: ") + c.plain + disk.path() + "\n"),
                  std::string::npos)
            << r.out << r.err;
        EXPECT_EQ(platform::read_file(disk / "vrnconfig.ini"), settings);
    }
}

}  // namespace
}  // namespace orv::test
