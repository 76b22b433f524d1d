/*
 * Checks three folder operations on real files: deleting by suffix, removing a tree, and renaming
 * without replacing. The first two start from a fresh LinkedTree, whose links lead to a sibling
 * folder, and then look at both sides: what had to go inside and what had to survive outside. The
 * rename test uses plain folders and checks that a refused rename leaves its source in place.
 */
#include "platform/folder_tree.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

using namespace orv::platform;
namespace fs = std::filesystem;

// A tree below the folder and, beside it, an outside folder that links inside point at.
struct LinkedTree {
    // Declared first because the two paths below are built from it, and members are initialised in
    // declaration order.
    orv::test::TempFolder dir;
    std::string mc = dir / ".minecraft";
    std::string outside = dir / "outside";
    LinkedTree() {
        dir.write(".minecraft/logs/latest.log", "x");
        dir.write(".minecraft/logs/LAST.LOG", "x");
        dir.write(".minecraft/versions/a/a.log", "x");
        dir.write(".minecraft/versions/a/a.json", "{}");
        dir.write(".minecraft/keep.logs", "x");
        dir.write("outside/secret.log", "x");
        fs::create_directory_symlink(outside, mc + "/linked");
        fs::create_symlink(outside + "/secret.log", mc + "/pointer.log");
    }
};

TEST(FolderTree, LogSweepDeletesBelowTheFolderOnlyAndNeverThroughALink) {
    LinkedTree t;
    EXPECT_EQ(删除后缀文件(t.mc, ".log"), 4);  // three files and the link named *.log itself
    EXPECT_FALSE(fs::exists(t.mc + "/logs/latest.log"));
    // The suffix matches regardless of case, while "keep.logs" stays because ".log" is not at its
    // end.
    EXPECT_FALSE(fs::exists(t.mc + "/logs/LAST.LOG"));
    EXPECT_FALSE(fs::exists(t.mc + "/versions/a/a.log"));
    EXPECT_TRUE(fs::exists(t.mc + "/versions/a/a.json"));
    EXPECT_TRUE(fs::exists(t.mc + "/keep.logs"));
    EXPECT_FALSE(fs::is_symlink(t.mc + "/pointer.log"));
    EXPECT_TRUE(fs::exists(t.outside + "/secret.log"));
    EXPECT_EQ(删除后缀文件(t.dir / "missing", ".log"), 0);
}

TEST(FolderTree, TreeRemovalTakesLinksAsThemselves) {
    LinkedTree t;
    EXPECT_TRUE(删除目录树(t.mc));
    // exists on the plain path would follow a link and call a dangling one absent; symlink_status
    // looks at the name itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(t.mc)));
    EXPECT_TRUE(fs::exists(t.outside + "/secret.log"));
    EXPECT_TRUE(删除目录树(t.mc));  // nothing there is no failure

    // A link given as the path is removed, not what it points to.
    fs::create_directory_symlink(t.outside, t.dir / "alias");
    EXPECT_TRUE(删除目录树(t.dir / "alias"));
    EXPECT_TRUE(fs::exists(t.outside + "/secret.log"));
}

TEST(FolderTree, RenameNeverReplacesWhatStandsAtTheTarget) {
    orv::test::TempFolder dir;
    dir.write("a/a.json", "{}");
    ASSERT_TRUE(make_folders(dir / "empty"));
    dir.write("file", "x");
    // An empty folder is the telling case: a plain POSIX rename of a folder would replace it
    // without an error.
    EXPECT_FALSE(改名_不覆盖(dir / "a", dir / "empty"));
    EXPECT_FALSE(改名_不覆盖(dir / "a", dir / "file"));
    EXPECT_TRUE(fs::exists(dir / "a/a.json"));
    EXPECT_TRUE(改名_不覆盖(dir / "a", dir / "b"));
    EXPECT_TRUE(fs::exists(dir / "b/a.json"));
    EXPECT_FALSE(改名_不覆盖(dir / "a", dir / "c"));
}

}  // namespace
