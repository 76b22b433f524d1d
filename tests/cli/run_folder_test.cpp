// Which folder is the run folder: --dir, ORVLAUNCHER_DIR, the program's own folder when it is
// a portable copy, else the user's data home; and an installed copy run for real.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli_fixture.h"
#include "platform/files.h"
#include "platform/run_folder.h"

namespace orv::test {
namespace {

using platform::run_folder_source;

// Checks the choice of run folder at two levels: choose_run_folder called directly with made-up
// inputs, and the real program copied into a temporary prefix and asked through run_cli. The
// direct tests need only small folders holding empty files. The last test depends on its order:
// where must leave the data home unmade, list then makes it, and only after that does a settings
// file beside the program turn the choice back to the program's own folder.
TEST(RunFolder, ChoiceByPrecedenceAndProgramFolder) {
    TempFolder t;
    t.write("portable/orvlauncher-cli", "");
    t.write("usr/bin/orvlauncher-cli", "");
    t.write("configured/bin/vrnconfig.ini", "");
    std::string data = t / "data";
    // Inputs go from strongest to weakest: option, environment, program folder, data home; the
    // rows blank the stronger ones to reach the next. The folders portable and usr/bin hold the
    // same single file, so there the location decides. A vrnconfig.ini wins even inside a bin
    // folder, and without a data home usr/bin itself is used. "/x/y/" loses its final slash.
    struct Case {
        platform::run_folder_inputs in;
        std::string path;
        run_folder_source source;
    } cases[] = {
        {{"/x/y/", "/e", t / "portable", data}, "/x/y", run_folder_source::option},
        {{"", "/e", t / "portable", data}, "/e", run_folder_source::environment},
        {{"", "", t / "portable", data}, t / "portable", run_folder_source::program_folder},
        {{"", "", t / "usr/bin", data}, data + "/orvlauncher", run_folder_source::data_home},
        {{"", "", t / "configured/bin", data},
         t / "configured/bin",
         run_folder_source::program_folder},
        {{"", "", t / "usr/bin", ""}, t / "usr/bin", run_folder_source::program_folder},
    };
    for (const auto& c : cases) {
        auto chosen = platform::choose_run_folder(c.in);
        EXPECT_EQ(chosen.path, c.path) << c.in.program_folder;
        EXPECT_EQ(chosen.source, c.source) << c.in.program_folder;
    }
    // A relative --dir is taken from the current folder.
    auto relative = platform::choose_run_folder({"games", "", t / "portable", data});
    EXPECT_EQ(relative.path, std::filesystem::current_path() / "games");
}

TEST(RunFolder, ProgramFolderThatCannotBeWrittenIsNotTheRunFolder) {
    // Permission bits do not hold root back, so the folder made below would still be writable.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder";
    TempFolder t;
    t.write("ro/orvlauncher-cli", "");
    std::filesystem::permissions(t / "ro", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    auto chosen = platform::choose_run_folder({"", "", t / "ro", t / "data"});
    // The bit is put back before the check, because a file cannot be deleted from a folder its
    // owner may not write to.
    std::filesystem::permissions(t / "ro", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(chosen.source, run_folder_source::data_home);
}

TEST(RunFolder, InstalledCopyUsesTheDataHomeMadeOnFirstUse) {
    CliFolders folders;
    TempFolder prefix;
    std::filesystem::create_directories(prefix / "usr/bin");
    std::string program = prefix / "usr/bin/orvlauncher-cli";
    // copy_file carries the permission bits over, so the copy can be executed.
    std::filesystem::copy_file(ORV_CLI_BIN, program);
    auto env = folders.environment();
    std::string expected = env.data_home + "/orvlauncher";

    CliResult where = run_cli({"where"}, env, program);
    EXPECT_EQ(where.out, expected + "\n");
    // Has to be checked before list runs, since list is what makes the folder.
    EXPECT_FALSE(platform::folder_exists(expected)) << "where made the folder";
    CliResult list = run_cli({"list"}, env, program);
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(platform::folder_exists(expected));

    // Without XDG_DATA_HOME the data home is ~/.local/share.
    env.data_home.clear();
    EXPECT_EQ(run_cli({"where"}, env, program).out,
              folders.home.path() + "/.local/share/orvlauncher\n");
    // A settings file beside the program keeps the copy portable.
    folders.home.write("x", "");
    // The file copied is empty: its presence alone makes the copy portable, not a setting in it.
    std::filesystem::copy_file(folders.home / "x", prefix / "usr/bin/vrnconfig.ini");
    EXPECT_EQ(run_cli({"where"}, env, program).out, prefix / "usr/bin" + "\n");
}

}  // namespace
}  // namespace orv::test
