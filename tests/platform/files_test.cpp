#include "platform/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

using namespace orv::platform;

TEST(Files, AtomicWriteReplacesWholeAndKeepsPermissions) {
    orv::test::TempFolder dir;
    std::string f = dir / "a/b/secret.txt";
    ASSERT_TRUE(make_folders(parent_folder(f)));
    ASSERT_TRUE(write_file_atomic(f, "old"));
    ::chmod(f.c_str(), 0600);
    ASSERT_TRUE(write_file_atomic(f, "new content"));
    EXPECT_EQ(read_file(f).value_or(""), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Files, ReadingAPipeOrAFolderGivesNothingAndNeverBlocks) {
    orv::test::TempFolder dir;
    std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(read_file(fifo).has_value());
    EXPECT_FALSE(read_file(dir.path()).has_value());
    EXPECT_FALSE(read_file(dir / "missing").has_value());
}

TEST(Files, PathHelpers) {
    EXPECT_EQ(join_path("/a/", "/b"), "/a/b");
    EXPECT_EQ(join_path("", "b"), "b");
    EXPECT_EQ(parent_folder("/a/b/c"), "/a/b");
    EXPECT_EQ(parent_folder("/c"), "/");
    EXPECT_EQ(parent_folder("c"), ".");
}

}  // namespace
