// Commands that only read leave the run folder byte for byte as it was: its names, kinds,
// permissions, times and contents are compared before and after each one, failing commands
// included.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "platform/files.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// Every entry below the folder with what a write would change.
std::string fingerprint(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        auto st = e.symlink_status();
        auto time = fs::last_write_time(e.path()).time_since_epoch().count();
        std::string line = std::to_string(static_cast<int>(st.type())) + " " +
                           std::to_string(static_cast<unsigned>(st.permissions())) + " " +
                           std::to_string(time);
        if (e.is_regular_file()) line += " " + platform::read_file(e.path()).value_or("?");
        entries[fs::relative(e.path(), folder)] = line;
    }
    auto top = fs::last_write_time(folder).time_since_epoch().count();
    std::string all = "folder " + std::to_string(top) + "\n";
    for (const auto& [name, line] : entries) all += name + ": " + line + "\n";
    return all;
}

struct ReadOnlyCase {
    std::vector<std::string> args;
    int status;
};

const ReadOnlyCase kCases[] = {
    {{"list"}, 0},
    {{"list", "--json"}, 0},
    {{"where"}, 0},
    {{"help"}, 0},
    {{"--help"}, 0},
    {{"help", "launch"}, 0},
    {{"launch", "--help"}, 0},
    {{"--version"}, 0},
    {{"launch", "--dry-run"}, 0},  // the version chosen in the settings
    {{"launch", "t", "--dry-run", "--json"}, 0},
    {{"launch", "nosuch"}, 1},
    {{"launch", "nosuch", "--dry-run"}, 1},
    {{"assets", "nosuch"}, 1},
    {{"launch", "t", "--bogus"}, 2},
    {{"launch", "t", "--json"}, 2},
    {{"catalogue", "forge"}, 1},  // the mirror cannot be reached
    {{"install", "forge", "1"}, 1},
    {{"catalogue", "nosuch"}, 2},
};

TEST(CliReadOnly, RunFolderUnchangedByEveryReadOnlyOrFailingCommand) {
    for (bool with_settings : {false, true}) {
        for (const ReadOnlyCase& c : kCases) {
            CliFolders folders;
            if (with_settings) folders.run.write("vrnconfig.ini", kSettingsChoosingT);
            // Without settings no version is chosen: the dry run names it.
            std::vector<std::string> args = c.args;
            if (!with_settings && args == std::vector<std::string>{"launch", "--dry-run"})
                args.insert(args.begin() + 1, "t");
            // Nor is there a player name: a dry run then stops, as a launch would.
            bool dry_run = std::find(args.begin(), args.end(), "--dry-run") != args.end();
            int status = !with_settings && dry_run && c.status == 0 ? 1 : c.status;
            args.insert(args.begin(), {"--dir", folders.run.path()});
            std::string before = fingerprint(folders.run.path());
            CliResult r = run_cli(args, folders.environment());
            std::string where = testing::PrintToString(args);
            EXPECT_EQ(r.status, status) << where << "\n" << r.err;
            EXPECT_EQ(fingerprint(folders.run.path()), before) << where;
        }
    }
}

// A run folder that holds no game yet: looking at it makes no game folder (nor anything else).
TEST(CliReadOnly, RunFolderWithoutGameFolderStaysWithoutIt) {
    const std::vector<std::string> commands[] = {
        {"list"},
        {"list", "--json"},
        {"launch", "--dry-run"},
        {"launch", "t", "--dry-run", "--json"},
    };
    for (bool with_settings : {false, true}) {
        for (const auto& command : commands) {
            CliFolders folders;
            if (with_settings) folders.empty.write("vrnconfig.ini", kSettingsChoosingT);
            std::vector<std::string> args = command;
            args.insert(args.begin(), {"--dir", folders.empty.path()});
            std::string before = fingerprint(folders.empty.path());
            CliResult r = run_cli(args, folders.environment());
            std::string where = testing::PrintToString(args) + (with_settings ? " (settings)" : "");
            EXPECT_EQ(r.status, command[0] == "list" ? 0 : 1) << where << "\n" << r.err;
            EXPECT_FALSE(fs::exists(folders.empty / ".minecraft")) << where;
            EXPECT_EQ(fingerprint(folders.empty.path()), before) << where;
        }
    }
}

}  // namespace
}  // namespace orv::test
