/*
 * Writes small zip archives, extracts them into a natives folder, then compares the returned
 * counts and messages with what is really on disk. The cases cover entries that would leave the
 * folder, links already planted in it, disks that refuse writes, and archives or names that can't
 * be read. The last case starts one level higher, from a version chain whose descriptors lead to
 * the archives.
 */
#include "launch/natives_extract.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "launch_fixture.h"
#include "platform/files.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

namespace orv::launch {
namespace {

using test::write_zip;

TEST(NativesExtract, KeepsFoldersAndRefusesEntriesLeavingTheFolder) {
    test::GameFolder g;
    std::string zip = g.run / "n.jar";
    write_zip(zip, {{"META-INF/MANIFEST.MF", "m"},
                    {"liblwjgl.so", "so"},
                    {"sub/dir/", ""},
                    {"../escape.txt", "bad"},
                    {"sub/../../escape2.txt", "bad"},
                    {"/tmp/orv-abs-escape.txt", "bad"},
                    {"link", "/etc/passwd", true}});
    std::string natives = g.game + "/natives";
    auto r = 解压到目录(zip, natives);
    EXPECT_TRUE(r.打开成功);
    // Of the seven entries the manifest and liblwjgl.so count as files. The folder entry sub/dir/
    // is made but counted neither here nor as skipped; the two paths with "..", the absolute path
    // and the link are the four skipped.
    EXPECT_EQ(r.文件数, 2);
    EXPECT_EQ(r.跳过数, 4);
    EXPECT_EQ(platform::read_file(natives + "/liblwjgl.so"), "so");
    EXPECT_TRUE(platform::file_exists(natives + "/META-INF/MANIFEST.MF"));
    EXPECT_TRUE(platform::folder_exists(natives + "/sub/dir"));
    EXPECT_FALSE(platform::file_exists(g.game + "/escape.txt"));
    EXPECT_FALSE(platform::file_exists(g.run / "escape2.txt"));
    EXPECT_FALSE(platform::file_exists("/tmp/orv-abs-escape.txt"));
    EXPECT_FALSE(std::filesystem::is_symlink(natives + "/link"));
}

// A full disk or a read-only natives folder is told in plain words naming the folder; the
// library extracted before stays as it was.
TEST(NativesExtract, AFullOrReadOnlyDiskIsToldAndTheOldFilesStay) {
    struct Case {
        const char* name;
        // A member pointer lets each row spoil its disk in its own way while the loop body stays
        // the same.
        bool (test::SmallDisk::*spoil)() const;
        const char* plain;
    } cases[] = {
        {"full", &test::SmallDisk::fill, "磁盘空间不足: "},
        {"read-only", &test::SmallDisk::make_read_only, "文件夹只读: "},
    };
    test::TempFolder archives;
    std::string zip = archives / "n.jar";
    // The first entry has the name of the library already in the folder, so a write that emptied
    // the old file before failing would be noticed.
    write_zip(zip, {{"liblwjgl.so", std::string(256 * 1024, 'n')}, {"sub/more.so", "more"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SmallDisk disk;
        // The skip leaves the whole test, not only this row, since no row can run without the
        // mount.
        if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        const std::string natives = disk / "natives";
        // The folder and the old library have to be written before the disk is spoiled; afterwards
        // these writes would fail too.
        ASSERT_TRUE(platform::make_folders(natives));
        ASSERT_TRUE(platform::write_file_atomic(natives + "/liblwjgl.so", "old so"));
        ASSERT_TRUE((disk.*c.spoil)());
        auto r = 解压到目录(zip, natives);
        // Opening the archive and writing its files are reported apart: the archive is fine here,
        // and the failure shows only in the file count and the message.
        EXPECT_TRUE(r.打开成功);
        EXPECT_EQ(r.文件数, 0);
        EXPECT_EQ(r.写入错误, c.plain + natives);
        EXPECT_EQ(platform::read_file(natives + "/liblwjgl.so"), "old so");
        EXPECT_FALSE(platform::file_exists(natives + "/sub/more.so"));
    }
}

TEST(NativesExtract, NeverWritesThroughALinkPlantedInTheFolder) {
    test::GameFolder g;
    std::string natives = g.game + "/natives";
    platform::make_folders(natives);
    platform::make_folders(g.run / "outside");
    // If the extraction followed this link, planted/x.so would land in outside/x.so.
    std::filesystem::create_directory_symlink(g.run / "outside", natives + "/planted");
    // The target doesn't exist yet, which a symbolic link allows; victim.txt is written below, and
    // its text "keep" would change if any of these links were written through.
    std::filesystem::create_symlink(g.run / "victim.txt", natives + "/file-link");
    // Links at the temporary names an extraction could be expected to use.
    for (const char* suffix : {".orvpart", ".part", ".tmp"}) {
        std::filesystem::create_symlink(g.run / "victim.txt",
                                        natives + "/liblwjgl.so" + std::string(suffix));
    }
    g.run.write("victim.txt", "keep");
    std::string zip = g.run / "n.jar";
    // One entry for each danger: a path through a linked folder, a name that is itself a link, and
    // a plain name whose likely temporary names are taken by links.
    write_zip(zip, {{"planted/x.so", "bad"}, {"file-link", "new"}, {"liblwjgl.so", "so"}});
    解压到目录(zip, natives);
    EXPECT_FALSE(platform::file_exists(g.run / "outside/x.so"));
    EXPECT_EQ(platform::read_file(g.run / "victim.txt"), "keep");
    EXPECT_EQ(platform::read_file(natives + "/file-link"), "new");  // the link itself replaced
    EXPECT_EQ(platform::read_file(natives + "/liblwjgl.so"), "so");
}

TEST(NativesExtract, NamesTooLongToReadWholeAreSkipped) {
    test::GameFolder g;
    // Grows by two characters a turn to 5000, which is 2500 nested folders named "d".
    std::string long_name;
    while (long_name.size() < 5000) long_name += "d/";
    std::string zip = g.run / "n.jar";
    write_zip(zip, {{long_name + "f.so", "bad"}, {"ok.so", "ok"}});
    std::string natives = g.game + "/natives";
    auto r = 解压到目录(zip, natives);
    // The overlong entry comes first in the archive, so the count of one also shows that
    // extraction goes on after skipping it.
    EXPECT_EQ(r.文件数, 1);
    EXPECT_EQ(r.跳过数, 1);
    EXPECT_FALSE(std::filesystem::exists(natives + "/d"));  // no part of a cut-off name made
}

TEST(NativesExtract, DamagedOrMissingArchiveIsReportedNotFatal) {
    test::GameFolder g;
    g.run.write("bad.jar", "not a zip");
    // A file that is no zip and a path with no file give the same answer, a false 打开成功, without an
    // exception.
    EXPECT_FALSE(解压到目录(g.run / "bad.jar", g.game + "/natives").打开成功);
    EXPECT_FALSE(解压到目录(g.run / "missing.jar", g.game + "/natives").打开成功);
}

TEST(NativesExtract, ExtractsTheChainsNativeLibraries) {
    test::GameFolder g;
    support::Endpoints ep = test::test_endpoints();
    // The environment takes the address of the endpoints, so ep is declared first and outlives it.
    库环境 env{g.game + "/libraries", &ep, true};
    g.version(
        "C",
        R"({"inheritsFrom":"P","libraries":[{"name":"a:n:1","natives":{"linux":"natives-linux"}}]})");
    g.version("P", R"({"libraries":[{"name":"b:m:2","natives":{"linux":"natives-linux"}}]})");
    platform::make_folders(g.game + "/libraries/a/n/1");
    platform::make_folders(g.game + "/libraries/b/m/2");
    // The path follows from the name and classifier: a:n:1 with natives-linux becomes
    // a/n/1/n-1-natives-linux.jar.
    write_zip(g.game + "/libraries/a/n/1/n-1-natives-linux.jar", {{"a.so", "A"}});
    write_zip(g.game + "/libraries/b/m/2/m-2-natives-linux.jar", {{"b.so", "B"}});
    // One archive with one file comes from each version. Reading b.so afterwards proves that the
    // parent's library was extracted, not only the child's.
    EXPECT_EQ(解压原生库(读版本链(g.game, "C"), env, g.game + "/natives"), 2);
    EXPECT_EQ(platform::read_file(g.game + "/natives/b.so"), "B");
}

}  // namespace
}  // namespace orv::launch
