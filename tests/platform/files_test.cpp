/*
 * Exercises the file layer on real temporary folders: whole-file replacement, writing in pieces,
 * hashing, listing, path checks and the texts shown when a write fails. Each test builds its own
 * folder and then looks at the disk as well as at the return value, since a writer may report
 * success and still have followed a link or left a temporary file. Functions that report a reason
 * return an empty string on success.
 */
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/file_handle.h"
#include "platform/write_failure.h"
#include "support/temp_folder.h"

namespace {

using namespace orv::platform;

TEST(Files, AtomicWriteReplacesWholeAndKeepsPermissions) {
    orv::test::TempFolder dir;
    std::string f = dir / "a/b/secret.txt";
    // The writer does not create missing folders, so they have to exist before the first write.
    ASSERT_TRUE(make_folders(parent_folder(f)));
    ASSERT_TRUE(write_file_atomic(f, "old"));
    ::chmod(f.c_str(), 0600);
    // Replacing a file by a new one would normally give it fresh default permissions; the 0600 set
    // above must carry over, or a secret would become readable to others.
    ASSERT_TRUE(write_file_atomic(f, "new content"));
    EXPECT_EQ(read_file(f).value_or(""), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Links pointing at a file outside the folder, planted at the final name or at every
// temporary name a writer could be expected to use (derived from the process id and a
// counter): the outside file keeps its content and the data lands at the name as a plain file.
TEST(Files, PlantedLinksNeverReceiveTheData) {
    using Writer = std::function<bool(const std::string&, std::string_view)>;
    // Every way of creating a file is brought to one signature, so that the same two attacks run
    // against each. The input is always "data".
    const std::pair<const char*, Writer> writers[] = {
        {"atomic",
         [](const std::string& p, std::string_view d) { return write_file_atomic(p, d); }},
        {"private",
         [](const std::string& p, std::string_view d) { return write_private_file(p, d, 0600); }},
        {"streamed",
         [](const std::string& p, std::string_view d) {
             FileReplacement file(p);
             return file.write(d.substr(0, 2)) && file.write(d.substr(2)) && file.commit(false);
         }},
        {"fresh",
         [](const std::string& p, std::string_view d) {
             int fd = create_fresh_file(p);
             bool ok = fd >= 0 && ::write(fd, d.data(), d.size()) == ssize_t(d.size());
             // Closing comes first in the expression, so the descriptor is released even when the
             // write failed.
             return ::close(fd) == 0 && ok;
         }},
        {"pieces",
         [](const std::string& p, std::string_view d) {
             FileHandle file;
             // The pieces arrive out of order: "ta" at offset 2, then "da" at offset 0, which
             // together must read "data".
             return file.create_fresh(p).empty() && file.write_at(2, d.substr(2)) &&
                    file.write_at(0, d.substr(0, 2)) && file.close().empty();
         }},
    };
    namespace fs = std::filesystem;
    for (const auto& [what, write] : writers) {
        for (bool at_final : {true, false}) {
            SCOPED_TRACE(std::string(what) + (at_final ? " at final name" : " at temporary names"));
            orv::test::TempFolder dir, outside;
            outside.write("victim", "keep");
            std::string target = dir / "file";
            if (at_final) fs::create_symlink(outside / "victim", target);
            // In the second round the final name is free and the names ending in this process's id
            // and 0 to 999 are links. A writer that opened one of them without refusing links
            // would overwrite the victim.
            for (int k = 0; !at_final && k < 1000; ++k) {
                fs::create_symlink(
                    outside / "victim",
                    target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(k));
            }
            EXPECT_TRUE(write(target, "data"));
            EXPECT_EQ(read_file(outside / "victim").value_or(""), "keep");
            // The status of the name itself is needed here: a check that follows links would also
            // accept a link to the victim.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_EQ(read_file(target).value_or(""), "data");
            // A directory entry's regular-file test follows links, so the planted ones would count
            // too; excluding links leaves the target alone.
            int plain_files = 0;  // no temporary file left behind
            for (auto& e : fs::directory_iterator(dir.path()))
                plain_files += e.is_regular_file() && !e.is_symlink();
            EXPECT_EQ(plain_files, 1);
        }
    }
}

TEST(Files, AFreshFileNeverTakesAFolderAndPathsStayBelowTheirBase) {
    orv::test::TempFolder dir, outside;
    ASSERT_TRUE(make_folders(dir / "sub/real"));
    // A folder at the name is an error, and what lies in it must stay.
    EXPECT_EQ(create_fresh_file(dir / "sub"), -1);
    EXPECT_TRUE(folder_exists(dir / "sub/real"));
    std::filesystem::create_directory_symlink(outside.path(), dir / "sub/out");
    dir.write("sub/file", "x");
    // A part that does not exist yet ("new") is no obstacle, while a link or a plain file in the
    // middle of the path is, even when the link leads to a real folder.
    EXPECT_TRUE(only_folders_on_the_way(dir.path(), "sub/real/new/x.ogg"));
    EXPECT_TRUE(only_folders_on_the_way(dir.path(), "sub/out"));  // the last part is replaced
    EXPECT_FALSE(only_folders_on_the_way(dir.path(), "sub/out/x.ogg"));
    EXPECT_FALSE(only_folders_on_the_way(dir.path(), "sub/file/x.ogg"));
}

TEST(Files, PiecesTruncateRenameAndHash) {
    orv::test::TempFolder dir;
    FileHandle file;
    EXPECT_FALSE(file.is_open());
    EXPECT_FALSE(file.write_at(0, "x"));
    ASSERT_EQ(file.create_fresh(dir / "f.part"), "");
    ASSERT_TRUE(file.write_at(0, "abcdef"));
    // Without the cut the old tail would survive: "a" and "bc" written over "abcdef" would still
    // read "abcdef" instead of "abc".
    ASSERT_TRUE(file.truncate(0));
    ASSERT_TRUE(file.write_at(1, "bc"));
    ASSERT_TRUE(file.write_at(0, "a"));
    EXPECT_EQ(file.close(), "");
    EXPECT_NE(file.close(), "");  // once only
    EXPECT_NE(FileHandle().create_fresh(dir / "missing/f"), "");
    EXPECT_EQ(rename_file(dir / "f.part", dir / "f"), "");
    // The first rename moved the file away, so the second has no source and must give a reason.
    EXPECT_NE(rename_file(dir / "f.part", dir / "g"), "");
    EXPECT_EQ(read_file(dir / "f").value_or(""), "abc");
    EXPECT_EQ(file_sha1_hex(dir / "f"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1_hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // A file that cannot be read gives an empty string, not the hash of empty content.
    EXPECT_EQ(file_sha1_hex(dir / "missing"), "");
}

TEST(Files, FolderListing) {
    orv::test::TempFolder dir;
    dir.write("a.txt", "1");
    dir.write("sub/b.txt", "2");
    auto names = list_folder(dir.path());
    // A folder is read in no particular order, hence the sort. The names are bare, and "b.txt" is
    // absent because subfolders are not entered.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "sub"}));
    EXPECT_TRUE(list_folder(dir / "missing").empty());
    // A plain file, a missing folder and an empty one look the same to the caller.
    EXPECT_TRUE(list_folder(dir / "a.txt").empty());
}

TEST(Files, ReadingAPipeOrAFolderGivesNothingAndNeverBlocks) {
    orv::test::TempFolder dir;
    std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nothing ever writes to this pipe, and an ordinary blocking open for reading waits for a
    // writer, so a plain open would hang the test here.
    EXPECT_FALSE(read_file(fifo).has_value());
    EXPECT_FALSE(read_file(dir.path()).has_value());
    EXPECT_FALSE(read_file(dir / "missing").has_value());
}

// The player reads what kind of refusal it was and which folder; anything else names the file.
TEST(Files, WriteFailuresReadInPlainWordsNamingTheFolder) {
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {ENOSPC, "磁盘空间不足: /run/.minecraft/libraries"},
        {EDQUOT, "磁盘空间不足: /run/.minecraft/libraries"},
        {EROFS, "文件夹只读: /run/.minecraft/libraries"},
        {EACCES, "没有写入权限: /run/.minecraft/libraries"},
        {EPERM, "没有写入权限: /run/.minecraft/libraries"},
        {EIO, "写入失败: /run/.minecraft/libraries/a.jar.part: Input/output error"},
    };
    // The error numbers are passed in directly, which checks the wording without needing a full
    // disk or a read-only mount.
    for (const Case& c : cases)
        EXPECT_EQ(write_failure_text(c.error, "/run/.minecraft/libraries/a.jar.part"), c.text);

    // From here on the failures are real ones, raised by the system and carried through the
    // writers to the text.
    orv::test::TempFolder dir;
    EXPECT_EQ(write_file_atomic_reason(dir / "missing/f.txt", "x"),
              "写入失败: " + (dir / "missing/f.txt") + ": No such file or directory");
    dir.write("file", "not a folder");
    EXPECT_EQ(make_folders_for_writing(dir / "file/sub"),
              "无法建立文件夹: " + (dir / "file/sub") + ": Not a directory");
    EXPECT_EQ(make_folders_for_writing(dir / "new/sub"), "");
    // Mode bits bind only a user other than root.
    if (::geteuid() != 0) {
        // Mode 0500 lets the owner enter and list the folder but not create anything in it, which
        // gives the permission error. The mode is opened again afterwards so that the folder can
        // be changed once more.
        ASSERT_TRUE(make_folders(dir / "closed"));
        ::chmod((dir / "closed").c_str(), 0500);
        EXPECT_EQ(write_file_atomic_reason(dir / "closed/f.txt", "x"),
                  "没有写入权限: " + (dir / "closed"));
        ::chmod((dir / "closed").c_str(), 0700);
    }
}

TEST(Files, PathHelpers) {
    // Slashes on both sides of the joint shrink to one, and an empty base adds none, so that a
    // relative name does not turn into an absolute one.
    EXPECT_EQ(join_path("/a/", "/b"), "/a/b");
    EXPECT_EQ(join_path("", "b"), "b");
    EXPECT_EQ(parent_folder("/a/b/c"), "/a/b");
    // The parent is never empty: it is the root for a name directly below it and "." for a bare
    // name.
    EXPECT_EQ(parent_folder("/c"), "/");
    EXPECT_EQ(parent_folder("c"), ".");
}

}  // namespace
