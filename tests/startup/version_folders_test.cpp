/*
 * Checks, in temporary folders, the disk effects of renaming, deleting and clearing game versions,
 * and of choosing background pictures. Each test lays out a small tree, calls the operation and
 * looks at what moved, went or stayed. Much of it concerns names that would lead out of the
 * versions folder, and steps that stop halfway.
 */
#include "startup/version_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "startup/background_pictures.h"
#include "support/temp_folder.h"

namespace {

using namespace orv;
namespace fs = std::filesystem;

TEST(VersionFolders, RenameMovesFolderJarAndDescriptorInTurn) {
    test::TempFolder dir;
    dir.write("versions/1.12.2/1.12.2.json", "{}");
    dir.write("versions/1.12.2/1.12.2.jar", "jar");
    dir.write("versions/forge/forge.json", "{}");  // an installed profile: no jar of its own
    ASSERT_TRUE(版本_改名(dir.path(), "1.12.2", "pvp"));
    EXPECT_TRUE(fs::exists(dir / "versions/pvp/pvp.jar"));
    EXPECT_TRUE(fs::exists(dir / "versions/pvp/pvp.json"));
    EXPECT_FALSE(fs::exists(dir / "versions/1.12.2"));
    // With no jar to move, the rename must still succeed and must not create one.
    ASSERT_TRUE(版本_改名(dir.path(), "forge", "模组"));
    EXPECT_TRUE(fs::exists(dir / "versions/模组/模组.json"));
    EXPECT_FALSE(fs::exists(dir / "versions/模组/模组.jar"));
}

TEST(VersionFolders, RefusedNamesAndTakenFoldersMoveNothing) {
    test::TempFolder dir;
    dir.write("versions/a/a.json", "{}");
    dir.write("versions/a/a.jar", "jar");
    ASSERT_TRUE(platform::make_folders(dir / "versions/taken"));
    // All names are tried against the same folder, so each round also proves that the refusals
    // before it left the version in place.
    for (const char* name : {"../x", "a/b", ".", "..", "c:d", "", "taken"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(版本_改名(dir.path(), "a", name));
        EXPECT_TRUE(fs::exists(dir / "versions/a/a.jar"));
        EXPECT_TRUE(fs::exists(dir / "versions/a/a.json"));
    }
    // From inside versions, "../x" would have landed here.
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_TRUE(fs::is_empty(dir / "versions/taken"));
    EXPECT_FALSE(版本_改名(dir.path(), "missing", "b"));

    // The folder moved but its descriptor could not: the step done stays done.
    dir.write("versions/half/half.json", "{}");
    // This file travels along with the folder and then occupies the name that half.json should
    // get, which makes the second step fail.
    dir.write("versions/half/new.json", "{}");
    EXPECT_FALSE(版本_改名(dir.path(), "half", "new"));
    EXPECT_TRUE(fs::exists(dir / "versions/new/half.json"));
}

TEST(VersionFolders, DeleteAndModpackClearingStayInsideTheGameFolder) {
    test::TempFolder dir;
    dir.write("game/versions/a/a.json", "{}");
    dir.write("game/versions/a/logs/latest.log", "x");
    dir.write("game/versions/a/crash-reports/c.txt", "x");
    dir.write("game/versions/a/usercache.json", "[]");
    dir.write("game/versions/a/saves/world/level.dat", "x");
    dir.write("game/assets/skins/s.png", "x");
    dir.write("game/mods/mod.log", "x");
    dir.write("game/logs/keep.txt", "x");  // the shared folder's logs are not the version's
    dir.write("game/vrn.dat", "x");
    dir.write("game/orvlogin.dat", "x");
    const std::string game = dir / "game";
    // The flag asks for the version's own folder. Without it, or with a name that climbs out such
    // as "../a", the shared game folder is the answer.
    const std::string own = 版本游戏目录(game, "a", true);
    EXPECT_EQ(own, dir / "game/versions/a");
    EXPECT_EQ(版本游戏目录(game, "a", false), game);
    EXPECT_EQ(版本游戏目录(game, "../a", true), game);

    // Both folders are cleared, but differently: the version loses its logs, crash reports and
    // user cache and keeps its saves, while the shared folder loses skins and the log file among
    // the mods.
    整合包_清理(game, own);
    EXPECT_FALSE(fs::exists(own + "/logs"));
    EXPECT_FALSE(fs::exists(own + "/crash-reports"));
    EXPECT_FALSE(fs::exists(own + "/usercache.json"));
    EXPECT_TRUE(fs::exists(own + "/saves/world/level.dat"));
    EXPECT_FALSE(fs::exists(dir / "game/assets/skins"));
    EXPECT_FALSE(fs::exists(dir / "game/mods/mod.log"));
    EXPECT_TRUE(fs::exists(dir / "game/logs/keep.txt"));
    整合包_删除登录文件(game);
    EXPECT_FALSE(fs::exists(dir / "game/vrn.dat"));
    EXPECT_FALSE(fs::exists(dir / "game/orvlogin.dat"));

    // Taken as a version name, ".." would mean the game folder itself, hence the check that it
    // still exists.
    EXPECT_FALSE(版本_删除(game, ".."));
    EXPECT_TRUE(fs::exists(game));
    EXPECT_TRUE(版本_删除(game, "a"));
    EXPECT_FALSE(fs::exists(own));
}

TEST(BackgroundPictures, OnlyPlainFilesWithAPictureEndingQualify) {
    test::TempFolder dir;
    dir.write("启动器背景/A.JPG", "x");
    dir.write("启动器背景/b.Png", "x");
    dir.write("启动器背景/c.txt", "x");
    // A folder with a picture ending must not qualify, and the picture inside it shows that the
    // search does not descend.
    dir.write("启动器背景/d.jpg/inner.png", "x");
    auto names = 背景图片_候选(dir.path());
    // Folder listings come in no fixed order, so the names are sorted before comparing; capitals
    // sort before small letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.JPG", "b.Png"}));

    test::TempFolder fresh;
    ASSERT_TRUE(背景目录_创建(fresh.path()));
    EXPECT_EQ(platform::read_file(fresh / "启动器背景/请把背景图放在此目录.txt").value_or(""),
              "BY:VRN");
    EXPECT_TRUE(背景图片_候选(fresh.path()).empty());
}

}  // namespace
