/*
 * Tests lookup and update of keys in sectioned settings text, first on strings in memory and then
 * on files. The table cases hand raw bytes to profile_find and profile_update and compare the
 * results; the file cases go through profile_write or a ProfileSession and read back with
 * profile_read or as raw bytes. Lookups give UTF-8 while written files hold GBK with CRLF ends, so
 * expected Chinese file bytes pass through gbk(). The concurrent cases count the keys that
 * survive, and the link and permission cases check that a refused write leaves the old content in
 * place.
 */
#include "support/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"
#include "support/text_encoding.h"

namespace {

using namespace orv::platform;
using namespace orv::support;
using orv::test::TempFolder;
using namespace std::string_literals;

std::string gbk(std::string_view utf8) {
    return utf8_to_gbk(utf8);
}

// lstat looks at the entry itself, so a dangling link counts as existing too.
bool path_exists_for_test(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A settings file as the Windows program leaves it: GBK, CRLF, Chinese keys, no BOM.
std::string windows_file() {
    // No blank line stands before [nide8auth]; the write test relies on this when it expects a new
    // key directly in front of that header.
    return gbk(
        "[dedevodived]\r\n玩家名字=张三\r\n最大内存=2048\r\nJAVA路径=C:\\Java\\bin\\javaw.exe\r\n"
        "是否正版登陆=假\r\n1.12.2=假\r\n[nide8auth]\r\n启用=真\r\nID=abc\r\n");
}

// The content is raw file bytes, GBK in some cases, while section, key and expected are UTF-8. An
// empty expected covers a missing key as well as an empty value.
struct ReadCase {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    std::string expected;
};

TEST(ProfileFile, ReadsAsTheProfileFunctionsDo) {
    // A line of 1 MiB ahead of the wanted key shows that line length does not stop the search.
    const std::string big_line(1 << 20, 'x');
    // In "leading blanks" the names asked for carry other blanks than the file does, so they match
    // only when both sides are trimmed. The NUL case needs the s suffix, as a plain literal would
    // end at the NUL. A line such as [v]1=a is a key and not a header, because text follows the
    // bracket.
    const ReadCase cases[] = {
        {"gbk name", windows_file(), "dedevodived", "玩家名字", "张三"},
        {"gbk bool", windows_file(), "nide8auth", "启用", "真"},
        {"key any case", windows_file(), "dedevodived", "java路径", "C:\\Java\\bin\\javaw.exe"},
        {"section any case", windows_file(), "NIDE8AUTH", "id", "abc"},
        {"leading blanks", "  [ s ]\r\n   key  =  v w  \r\n", " s", "  key", "v w"},
        {"quotes removed", "[s]\r\nk=\"quoted\"\r\n", "s", "k", "quoted"},
        {"lf only", "[s]\nk=v\n", "s", "k", "v"},
        {"no final newline", "[s]\r\nk=v", "s", "k", "v"},
        {"missing section", windows_file(), "other", "ID", ""},
        {"missing key", windows_file(), "nide8auth", "TokenA", ""},
        {"key of other section", windows_file(), "nide8auth", "玩家名字", ""},
        {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
        {"first of duplicates", "[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "1"},
        {"huge line before", "[s]\r\n" + big_line + "\r\nk=v", "s", "k", "v"},
        {"nul bytes", "[s]\r\na=x\0y\r\nk=v\r\n"s, "s", "k", "v"},
        {"invalid gbk elsewhere", "[s]\r\n\xFF\x80=\xFE\r\nk=v\r\n", "s", "k", "v"},
        {"key in brackets", "[s]\r\n[Forge]1.12=\xBC\xD9\r\n", "s", "[Forge]1.12", "假"},
        {"section after bracket key", "[s]\r\n[v]=1\r\n[t]\r\nk=v\r\n", "t", "k", "v"},
        {"bracket key stays in section", "[s]\r\n[v]=1\r\nk=v\r\n", "s", "k", "v"},
        // File shapes other editors leave: a UTF-8 file with its byte-order mark, old Mac line
        // ends, a last line without an end.
        {"utf-8 mark", "\xEF\xBB\xBF[dedevodived]\r\n玩家名字=张三\r\n", "dedevodived", "玩家名字",
         "张三"},
        {"utf-8 mark, first key", "\xEF\xBB\xBF[s]\nk=v", "s", "k", "v"},
        {"cr only", "[a]\rx=1\r[s]\rk=v\rj=w\r", "s", "j", "w"},
        {"cr only, last line open", "[s]\rk=v\rj=w", "s", "j", "w"},
        {"cr only, empty lines", "[s]\r\r\rk=v", "s", "k", "v"},
        {"mixed ends", "[a]\r\nx=1\n[s]\rk=v", "s", "k", "v"},
    };
    for (const auto& c : cases) {
        // EXPECT goes on after a mismatch, so one run names each failing case.
        EXPECT_EQ(profile_find(c.content, c.section, c.key), c.expected) << c.name;
    }
}

TEST(ProfileFile, DamagedBytesInTheValueReadWithoutCrash) {
    // FF starts no GBK character, so it alone becomes U+FFFD (EF BF BD) and the b after it
    // survives. The literal is split because \xFFb would be read as one longer hex escape.
    EXPECT_EQ(profile_find("[s]\r\nk=a\xFF"
                           "b\r\n",
                           "s", "k"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(profile_find("[s]\r\nk=\xD6", "s", "k"), "\xEF\xBF\xBD");  // cut GBK character
    // Only empty lines and no section: the search must reach the end and return nothing.
    EXPECT_EQ(profile_find(std::string(1 << 20, '\n'), "s", "k"), "");
    // A header without its closing bracket opens no section, so the key below it is not found.
    EXPECT_EQ(profile_find("[unclosed\r\nk=v\r\n", "unclosed", "k"), "");
}

TEST(ProfileFile, ValuesAreCutAtTheLimitWithoutSplittingACharacter) {
    // 20000 bytes are more than the limit, so only the first kProfileValueLimit of them come back.
    std::string ascii = "[s]\r\nk=" + std::string(20000, 'a') + "\r\n";
    EXPECT_EQ(profile_find(ascii, "s", "k"), std::string(kProfileValueLimit, 'a'));

    std::string chinese;
    for (int i = 0; i < 6000; ++i) chinese += "中";
    std::string read = profile_find("[s]\r\nk=" + gbk(chinese) + "\r\n", "s", "k");
    EXPECT_EQ(gbk_length(read), kProfileValueLimit);
    // The limit counts GBK bytes. Each 中 takes two there but three in UTF-8, so limit / 2
    // characters remain, which are (limit / 2) * 3 bytes of the result.
    EXPECT_EQ(read, chinese.substr(0, (kProfileValueLimit / 2) * 3));

    // One byte more than fits: the half character is dropped, not cut in two.
    std::string odd = "[s]\r\nk=a" + gbk(chinese) + "\r\n";
    // The leading a takes one byte and the pairs follow it. The limit is even, so its last byte
    // would hold half a character and the value ends one byte short.
    EXPECT_EQ(gbk_length(profile_find(odd, "s", "k")), kProfileValueLimit - 1);
}

// Both before and after are whole file contents compared byte for byte, so a change outside the
// updated key fails the case too.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(ProfileFile, UpdatesKeepEverythingElse) {
    // A replaced key takes the caller's spelling (Key=old becomes KEY=new) while the header stays
    // [S]. A new key goes behind the last filled line of its section, so z=3 lands before the
    // blank line above [b]. Each CR or LF in a name or value becomes one blank: CRLF gives two,
    // and a value cannot open a section [t] of its own.
    const WriteCase cases[] = {
        {"creates file content", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"empty value keeps key", "[s]\r\nk=v\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"replaces in any case", "[S]\r\nKey=old\r\n", "s", "KEY", "new", "[S]\r\nKEY=new\r\n"},
        {"adds section at end", "[a]\r\nx=1\r\n", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        {"adds key inside its section", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "z", "3",
         "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
        {"line breaks in value", "", "s", "k", "a\r\n[t]\nb", "[s]\r\nk=a  [t] b\r\n"},
        {"lf file becomes crlf", "[s]\nk=1\nj=2", "s", "k", "0", "[s]\r\nk=0\r\nj=2\r\n"},
        {"line breaks in names", "", "s\n[x]", "k\r\ny", "v", "[s [x]]\r\nk  y=v\r\n"},
        {"bracket key replaced, not repeated", "[s]\r\n[v]1=a\r\n", "s", "[v]1", "b",
         "[s]\r\n[v]1=b\r\n"},
        {"key after a bracket key", "[s]\r\n[v]1=a\r\n[t]\r\n", "s", "k", "c",
         "[s]\r\n[v]1=a\r\nk=c\r\n[t]\r\n"},
        {"cr only file becomes crlf", "[s]\rk=1\rj=2", "s", "k", "0", "[s]\r\nk=0\r\nj=2\r\n"},
        {"utf-8 file becomes gbk", "\xEF\xBB\xBF[s]\r\n名=张三", "s", "k", "v",
         gbk("[s]\r\n名=张三\r\nk=v\r\n")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(profile_update(c.before, c.section, c.key, c.value), c.after) << c.name;
    }
}

TEST(ProfileFile, WindowsFileStaysGbkAndCrlfAfterOurWrites) {
    TempFolder dir;
    std::string file = dir / "vrnconfig.ini";
    dir.write("vrnconfig.ini", windows_file());

    ASSERT_TRUE(profile_write(file, "dedevodived", "玩家名字", "李四"));
    ASSERT_TRUE(profile_write(file, "dedevodived", "游戏标题", "我的世界"));
    // Writing an empty value to a key that is not there yet still adds its line.
    ASSERT_TRUE(profile_write(file, "nide8auth", "TokenA", ""));

    // The raw bytes are checked because a read converts to UTF-8 and would not show the encoding
    // or the line ends on disk.
    std::string bytes = *read_file(file);
    EXPECT_NE(bytes.find(gbk("玩家名字=李四\r\n")), std::string::npos);
    // The new key has to sit at the end of its own section, not at the end of the file.
    EXPECT_NE(bytes.find(gbk("游戏标题=我的世界\r\n[nide8auth]")), std::string::npos);
    EXPECT_NE(bytes.find("TokenA=\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("李四"), std::string::npos) << "UTF-8 must not reach the file";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            // The test i > 0 comes first, so an LF at the very start fails without reading before
            // the string.
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    EXPECT_EQ(profile_read(file, "dedevodived", "最大内存"), "2048");
    EXPECT_EQ(profile_read(file, "dedevodived", "玩家名字"), "李四");
    EXPECT_EQ(profile_read(file, "nide8auth", "ID"), "abc");
}

TEST(ProfileFile, MissingFileReadsEmptyAndWriteCreatesIt) {
    TempFolder dir;
    std::string file = dir / "vrnconfig.ini";
    // A missing file reads like a missing key: empty, with no error to tell them apart.
    EXPECT_EQ(profile_read(file, "dedevodived", "玩家名字"), "");
    ASSERT_TRUE(profile_write(file, "dedevodived", "JAVA路径", "/usr/bin/java"));
    // Section and key were written in other letter case, and the lookup still finds them.
    EXPECT_EQ(profile_read(file, "DEDEVODIVED", "java路径"), "/usr/bin/java");
    // Only the file is created, not its parent folders, so this write must report failure.
    EXPECT_FALSE(profile_write(dir / "no/such/folder.ini", "s", "k", "v"));
}

// Every write is flushed to the disk; a memory file system keeps 4,000 of them fast while the
// locking and renaming stay the same.
class MemoryFolder {
  public:
    MemoryFolder() {
        std::string tmpl =
            (folder_exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/orvini_XXXXXX");
        // mkdtemp overwrites the six X in place and so needs a writable buffer; path_ is set only
        // once the folder exists.
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~MemoryFolder() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

  private:
    std::string path_;
};

TEST(ProfileFile, ConcurrentWritersLoseNothing) {
    MemoryFolder dir;
    std::string file = dir / "vrnconfig.ini";
    // Odd threads write to [odd] and even ones to [even], each with key names of its own. An
    // update lost between two writers shows as a missing key, so 8 * 500 = 4000 must be found.
    constexpr int kThreads = 8, kWrites = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run; file is shared
        // by reference and outlives them through the joins below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
                profile_write(file, t % 2 ? "odd" : "even", key, "v" + std::to_string(i));
            }
        });
    }
    // The file may be read only after the last writer has ended, or late keys would look lost.
    for (auto& th : threads) th.join();
    std::string content = *read_file(file);
    int found = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWrites; ++i) {
            std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
            found += profile_find(content, t % 2 ? "odd" : "even", key) == "v" + std::to_string(i);
        }
    }
    EXPECT_EQ(found, kThreads * kWrites);
}

// Writers in separate processes (the window and a terminal command, two commands) share one
// lock: no key written by one disappears under the other's replacement.
TEST(ProfileFile, ConcurrentProcessesLoseNothing) {
    MemoryFolder dir;
    std::string file = dir / "vrnconfig.ini";
    constexpr int kProcesses = 8, kWrites = 150;
    EXPECT_TRUE(orv::test::run_in_child_processes(kProcesses, [&](int p) {
        // Each child counts its failed writes and returns whether there were none. The prefix p0
        // to p7 keeps the keys apart, so 8 * 150 = 1200 must remain.
        int failed = 0;
        for (int i = 0; i < kWrites; ++i)
            failed +=
                !profile_write(file, "s", "p" + std::to_string(p) + "_" + std::to_string(i), "v");
        return failed == 0;
    }));
    std::string content = *read_file(file);
    int found = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kWrites; ++i)
            found += profile_find(content, "s",
                                  "p" + std::to_string(p) + "_" + std::to_string(i)) == "v";
    EXPECT_EQ(found, kProcesses * kWrites);
}

TEST(ProfileFile, SessionHoldsTheLockAcrossReadAndWrite) {
    TempFolder dir;
    std::string file = dir / "vrnconfig.ini";
    // Declared outside the block so that it can be joined after the session ends. A join inside
    // would wait forever, since the thread waits for the lock the session holds.
    std::thread other;
    {
        ProfileSession session(file);
        // ASSERT is used only before the thread starts. Later a return would destroy a joinable
        // thread, which ends the program, so the checks that follow are EXPECT.
        ASSERT_TRUE(session.locked());
        EXPECT_TRUE(session.write("s", "k", "1"));
        // Another writer waits until the session ends; its key then joins the session's.
        other = std::thread([&] { profile_write(file, "s", "j", "2"); });
        // Gives the other writer time to reach the lock; had it got past, j would show in the next
        // read.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(session.read("s", "j"), "");
        // Reads 1 and stores 1+ under the same lock.
        EXPECT_TRUE(session.write("s", "k", session.read("s", "k") + "+"));
    }
    other.join();
    // The waiting writer must start from the session's final content; working from an earlier copy
    // would bring back an old k.
    EXPECT_EQ(profile_read(file, "s", "k"), "1+");
    EXPECT_EQ(profile_read(file, "s", "j"), "2");
}

// A settings file linked to a file elsewhere is read through the link and never written:
// neither replaced by a copy of its target nor written through. A link planted at the lock's
// name is never followed either.
TEST(ProfileFile, LinksOutOfTheFolderAreNeverWritten) {
    TempFolder dir, elsewhere;
    elsewhere.write("target.ini", "[s]\r\nk=outside\r\n");
    std::string target = elsewhere / "target.ini";
    std::string file = dir / "vrnconfig.ini";
    ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);

    EXPECT_TRUE(profile_is_outside_link(file));
    EXPECT_EQ(profile_read(file, "s", "k"), "outside");
    EXPECT_FALSE(profile_write(file, "s", "k", "changed"));
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    // lstat does not follow the link, so this fails if the write put a regular file in its place.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(*read_file(target), "[s]\r\nk=outside\r\n");

    // A link inside the folder is an ordinary file of the folder; a dangling one is not.
    dir.write("real.ini", "[s]\r\nk=inside\r\n");
    std::string inner = dir / "inner.ini";
    // A relative target resolves from the link's own folder, so this one stays inside dir.
    ASSERT_EQ(::symlink("real.ini", inner.c_str()), 0);
    EXPECT_FALSE(profile_is_outside_link(inner));
    EXPECT_TRUE(profile_write(inner, "s", "k", "v"));
    std::string dangling = dir / "dangling.ini";
    ASSERT_EQ(::symlink("no-such.ini", dangling.c_str()), 0);
    EXPECT_TRUE(profile_is_outside_link(dangling));

    std::string plain = dir / "plain.ini";
    std::string lock_target = elsewhere / "planted";
    // The lock's name is the file's name plus .lock. The link's target does not exist, so creating
    // the lock through the link would make a file elsewhere.
    ASSERT_EQ(::symlink(lock_target.c_str(), (plain + ".lock").c_str()), 0);
    EXPECT_FALSE(profile_write(plain, "s", "k", "v"));
    EXPECT_FALSE(path_exists_for_test(lock_target));
}

TEST(ProfileFile, InterruptedWriteLeavesTheOldFileWhole) {
    TempFolder dir;
    std::string file = dir / "vrnconfig.ini";
    dir.write("vrnconfig.ini", windows_file());
    // What a crash between writing the temporary file and renaming it leaves behind.
    dir.write("vrnconfig.ini.tmp4242_0", "[dedevodived]\r\n玩家名");

    EXPECT_EQ(*read_file(file), windows_file());
    EXPECT_EQ(profile_read(file, "dedevodived", "最大内存"), "2048");
    // The leftover temporary file must not block a later write.
    ASSERT_TRUE(profile_write(file, "dedevodived", "最大内存", "4096"));
    EXPECT_EQ(profile_read(file, "dedevodived", "最大内存"), "4096");
    EXPECT_EQ(profile_read(file, "nide8auth", "ID"), "abc");
}

TEST(ProfileFile, UnreadableFileIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder dir;
    std::string file = dir / "vrnconfig.ini";
    dir.write("vrnconfig.ini", windows_file());
    ::chmod(file.c_str(), 0);
    // A file that exists but cannot be read must not count as a missing one: a write starting from
    // empty content would drop the settings in it.
    EXPECT_FALSE(profile_write(file, "s", "k", "v"));
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(*read_file(file), windows_file());
}

}  // namespace
