// `diagnose` as scripts use it: one JSON object naming the cause and its evidence, a file that
// cannot be read named in a failure, and the table run over all the files given together.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace orv::test {
namespace {

// The first file holds an error of its own, yet the cause comes from the second, so the order of
// the files does not decide. Within that file the Metaspace line is the evidence, not the more
// general memory line above it.
TEST(CliDiagnose, JsonNamesTheCauseTheEvidenceAndItsFile) {
    CliFolders folders;
    folders.run.write("latest.log", "[main/INFO]: Loading\njava.lang.NoClassDefFoundError: a/B\n");
    folders.run.write("hs_err_pid42.log",
                      "# There is insufficient memory for the Java Runtime Environment to "
                      "continue.\njava.lang.OutOfMemoryError: Metaspace\n");
    CliResult r = run_cli(
        {"diagnose", folders.run / "latest.log", folders.run / "hs_err_pid42.log", "--json"},
        folders.environment());
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["cause"], "oom-metaspace");
    EXPECT_EQ(doc["file"], folders.run / "hs_err_pid42.log");
    EXPECT_EQ(doc["evidence"], "java.lang.OutOfMemoryError: Metaspace");
    // The wording of the advice is left free; it only has to be there.
    EXPECT_FALSE(doc["advice"].get<std::string>().empty());
}

TEST(CliDiagnose, UnreadableFileFailsNamingIt) {
    CliFolders folders;
    CliResult r = run_cli({"diagnose", folders.run / "gone.txt"}, folders.environment());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(folders.run / "gone.txt"), std::string::npos) << r.err;
    // No file at all is a usage error with status 2, unlike the 1 for a file that cannot be read.
    EXPECT_EQ(run_cli({"diagnose"}, folders.environment()).status, 2);
}

// An exception the table does not know still ends with status 0 and a text saying so.
TEST(CliDiagnose, TextShowsCauseAdviceAndEvidenceLines) {
    CliFolders folders;
    folders.run.write("crash.txt",
                      "---- Minecraft Crash Report ----\n// Oops.\nDescription: X\n\n"
                      "java.lang.IllegalStateException: odd\n");
    CliResult r = run_cli({"diagnose", folders.run / "crash.txt"}, folders.environment());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("原因: 没有认出崩溃的原因\n建议: "), std::string::npos) << r.out;
    // Evidence lines are indented by four spaces. The match is contiguous, so it also shows that
    // "// Oops." and the blank line were left out.
    EXPECT_NE(r.out.find("    ---- Minecraft Crash Report ----\n    Description: X\n    "
                         "java.lang.IllegalStateException: odd\n"),
              std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace orv::test
