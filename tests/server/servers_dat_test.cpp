// servers.dat: the exact bytes written, round trips, the operations and their error texts,
// and files as the game writes them (other tags, gzip) read and rewritten without loss.
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/files.h"
#include "server/server_class.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

using server::服务器类;
using server::服务器项;

// Takes ints so that values above 0x7F need no cast at each call, and builds a string that may
// contain zero bytes, which a plain literal would be cut at.
std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
}

// Named tags as the game's writer lays them out.
std::string u16(size_t n) {
    // High byte first: 1000 is 0x03E8 and gives 03 E8.
    return bytes({static_cast<int>(n >> 8), static_cast<int>(n & 0xFF)});
}
// Type byte, two-byte name length, then the name: header(9, "servers") gives 09 00 07 and the
// seven letters.
std::string header(int type, std::string_view name) {
    return bytes({type}) + u16(name.size()) + std::string(name);
}
// Type 8 is a string; its length counts bytes, not characters.
std::string string_tag(std::string_view name, std::string_view value) {
    return header(8, name) + u16(value.size()) + std::string(value);
}
std::string byte_tag(std::string_view name, int value) {
    return header(1, name) + bytes({value});
}
// Builds a whole file: an unnamed root compound, any extra root tags, then the list "servers" with
// element type 10 (compound). The three zeros after the type are the upper bytes of the four-byte
// count and the next line adds the lowest, so this helper can express at most 255 entries. One
// zero byte ends each entry and a last one ends the root.
std::string servers_file(const std::vector<std::string>& entries, const std::string& extra = "") {
    std::string out = header(10, "") + extra + header(9, "servers") + bytes({10, 0, 0, 0});
    out += static_cast<char>(entries.size());
    for (const auto& e : entries) out += e + bytes({0});
    return out + bytes({0});
}

std::string gzip(const std::string& data) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, data.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // One call is enough because the buffer was sized with deflateBound, so Z_FINISH can complete
    // without a loop.
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

class ServersDatTest : public ::testing::Test {
  protected:
    std::string file() const { return folder / "servers.dat"; }
    std::string content() const { return platform::read_file(file()).value_or("<none>"); }
    std::vector<服务器项> read(std::string& error) const {
        std::vector<服务器项> list;
        servers.读取列表(list, error);
        return list;
    }

    TempFolder folder;
    // Must stay below the folder, since its initialiser uses folder.path().
    服务器类 servers{folder.path()};
};

TEST_F(ServersDatTest, OneEntryIsWrittenByteForByte) {
    std::string error;
    servers.写入列表({{"Lobby", "mc.local", 0, {}}}, error);
    ASSERT_EQ(error, "");
    // The letters in hex are "ip" and "name". The address is written before the name, mode 0
    // writes no acceptTextures tag, and the two closing zeros end the entry and the root.
    const std::string expected = bytes({0x0A, 0, 0, 0x09, 0, 7}) + "servers" +
                                 bytes({0x0A, 0, 0, 0, 1, 0x08, 0, 2, 0x69, 0x70, 0, 8}) +
                                 "mc.local" + bytes({0x08, 0, 4, 0x6E, 0x61, 0x6D, 0x65, 0, 5}) +
                                 "Lobby" + bytes({0, 0});
    EXPECT_EQ(content(), expected);
}

TEST_F(ServersDatTest, AllThreeModesAndAChineseNameRoundTrip) {
    const std::vector<服务器项> list = {
        {"Lobby", "mc.local", 0, {}},
        {"资源", "play.example:25570", 1, {}},
        {"Refuse", "10.0.0.1", 2, {}},
    };
    std::string error;
    servers.写入列表(list, error);
    ASSERT_EQ(error, "");
    const std::string written = content();
    EXPECT_NE(written.find(bytes({0x08, 0, 4}) + "name" + bytes({0, 6}) + "资源"),
              std::string::npos)
        << "two Chinese characters are six UTF-8 bytes";
    // Mode 1 is stored as acceptTextures 1 and mode 2 as 0; mode 0 has no tag, which is how the
    // three are told apart on reading.
    EXPECT_NE(written.find(byte_tag("acceptTextures", 1)), std::string::npos);
    EXPECT_NE(written.find(byte_tag("acceptTextures", 0)), std::string::npos);
    EXPECT_EQ(read(error), list);
    EXPECT_EQ(error, "");
}

TEST_F(ServersDatTest, LongNamesManyEntriesAndCharactersBeyondTheBasicPlane) {
    std::vector<服务器项> list;
    // 300 entries need more than one byte of the count (0x012C), and i % 3 runs through all three
    // modes.
    for (int i = 0; i < 300; ++i) list.push_back({"s" + std::to_string(i), "h", i % 3, {}});
    list[7].服务器名 = std::string(1000, 'n');
    list[8].服务器名 = "😀 NUL\0x";
    // Appended with an explicit length, because assigning a literal stops at its first zero byte.
    // The name ends up as the emoji, " NUL", a zero byte and "x".
    list[8].服务器名 += std::string("\0x", 2);
    std::string error;
    servers.写入列表(list, error);
    ASSERT_EQ(error, "");
    // U+1F600 splits into the surrogates D83D and DE00, each stored as three bytes: ED A0 BD and
    // ED B8 80. Ordinary UTF-8 would use the four bytes F0 9F 98 80.
    EXPECT_NE(content().find(bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})), std::string::npos)
        << "stored as the game stores it: a surrogate pair";
    // A zero character is stored as the pair C0 80, so no raw zero byte appears inside the text.
    EXPECT_NE(content().find(bytes({0xC0, 0x80})), std::string::npos);
    EXPECT_EQ(read(error), list);

    // 70000 bytes do not fit the two-byte length, whose largest value is 65535.
    servers.写入列表({{std::string(70000, 'n'), "h", 0, {}}}, error);
    EXPECT_EQ(error, "服务器名或IP过长");
    EXPECT_EQ(read(error).size(), 300u) << "the file stays as it was";
}

TEST_F(ServersDatTest, DamagedFilesGiveTheCheckErrorAndStayOnDisk) {
    std::string error;
    read(error);
    EXPECT_EQ(error, "servers.dat不存在");

    const std::string good = servers_file({string_tag("ip", "a") + string_tag("name", "b")});
    // Each sample breaks one rule of the format: among them an empty file, a root cut off inside
    // its name length, a lost end byte, an array length of 0x7FFFFFFF with no data behind it, a
    // tag type of 13, and a gzip stream cut after 20 bytes.
    const std::string damaged[] = {
        "",
        bytes({0x0A, 0}),
        good.substr(0, good.size() - 1),
        bytes({0x08, 0, 0, 0, 0}),                                           // root no compound
        header(10, "") + header(9, "servers") + bytes({10, 0xFF, 0, 0, 0}),  // negative count
        header(10, "") + header(9, "servers") + bytes({10, 0x7F, 0, 0, 0}),  // count past the end
        header(10, "") + header(7, "arr") + bytes({0x7F, 0xFF, 0xFF, 0xFF}) + bytes({0}),
        header(10, "") + header(13, "unknown") + bytes({0}),
        gzip(good).substr(0, 20),
    };
    for (const std::string& bad : damaged) {
        folder.write("servers.dat", bad);
        // Filled beforehand to show that a failed read returns 0 and leaves the caller's list as
        // it was.
        std::vector<服务器项> list = {{"left", "alone", 0, {}}};
        EXPECT_EQ(servers.读取列表(list, error), 0);
        EXPECT_EQ(error, "servers.dat校验数据段失败") << testing::PrintToString(bad);
        EXPECT_EQ(list.size(), 1u);
        servers.添加服务器("new", "host", 0, error);
        EXPECT_EQ(content(), bad) << "a damaged file is never overwritten";
    }
}

TEST_F(ServersDatTest, AddDeleteGetAndModify) {
    std::string error;
    servers.添加服务器("A", "a.example", 0, error);
    EXPECT_EQ(error, "servers.dat不存在") << "adding needs the file";

    // The failed add left its text here, and 写入列表 writes nothing while an error is pending.
    error.clear();
    servers.写入列表({}, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(content(), servers_file({}));
    servers.添加服务器("A", "a.example", 1, error);
    servers.添加服务器("B", "b.example", 0, error);
    ASSERT_EQ(error, "");
    // Kept to prove that the refused additions below do not change a byte.
    const std::string two = content();

    // The name alone decides what counts as a duplicate; a different address does not help.
    servers.添加服务器("A", "other", 0, error);
    EXPECT_EQ(error, "服务器已存在");
    EXPECT_EQ(content(), two);
    for (auto [name, address] : {std::pair{"", "x"}, std::pair{"x", ""}}) {
        servers.添加服务器(name, address, 0, error);
        EXPECT_EQ(error, "写入服务器名或IP不可为空");
    }
    EXPECT_EQ(content(), two);

    EXPECT_TRUE(servers.是否存在("B", error));
    EXPECT_FALSE(servers.是否存在("b", error)) << "names compare exactly";
    服务器项 entry;
    EXPECT_FALSE(servers.取服务器("C", entry, error));
    EXPECT_EQ(error, "没有找到对应服务器");
    EXPECT_FALSE(servers.修改服务器("C", "c", 0, error));
    EXPECT_EQ(error, "没有找到对应服务器");

    // The error still holds the text of the failed change above, yet this change goes through,
    // unlike a direct 写入列表.
    EXPECT_TRUE(servers.修改服务器("A", "a2.example:25570", 2, error));
    EXPECT_TRUE(servers.取服务器("A", entry, error));
    EXPECT_EQ(entry, (服务器项{"A", "a2.example:25570", 2, {}}));

    // Deleting a name that is not listed counts as success and leaves both entries.
    servers.删除服务器("missing", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(read(error).size(), 2u);
    servers.删除服务器("A", error);
    EXPECT_EQ(read(error), (std::vector<服务器项>{{"B", "b.example", 0, {}}}));
}

TEST_F(ServersDatTest, WriteDoesNothingWhenAnErrorIsPending) {
    std::string error = "earlier failure";
    // Because of this rule one error variable can be passed through a read and then a write: if
    // the read fails, the write cannot replace the file.
    servers.写入列表({{"A", "a", 0, {}}}, error);
    EXPECT_FALSE(platform::file_exists(file()));
    EXPECT_EQ(error, "earlier failure");
}

TEST_F(ServersDatTest, AVersionsOwnFolderAndUnsafeVersionNames) {
    platform::make_folders(folder / "versions/1.12.2");
    std::string error;
    // The third argument selects versions/<name> below the folder instead of the folder itself.
    servers.写入列表({{"A", "a", 0, {}}}, error, "1.12.2");
    ASSERT_EQ(error, "");
    EXPECT_TRUE(platform::file_exists(folder / "versions/1.12.2/servers.dat"));
    EXPECT_FALSE(platform::file_exists(file()));
    for (const char* unsafe : {"..", "../..", "a/b", "."}) {
        servers.写入列表({{"A", "a", 0, {}}}, error, unsafe);
        EXPECT_EQ(error, "版本名无效") << unsafe;
        // Without this the text from the previous round would still be there, and the next name
        // could pass without having been checked.
        error.clear();
    }
}

// As the game writes the list: "name" before "ip", an icon, "hidden", other tags in the root.
TEST_F(ServersDatTest, GameWrittenFilesKeepEveryEntryAndTheirOtherTags) {
    const std::string icon = string_tag("icon", "iVBORw0KGgo=" + std::string(3000, 'A'));
    // The entries differ on purpose. The first has its name before the address, plus an icon; the
    // second has no acceptTextures and holds a nested compound with its own end byte; the third
    // has nothing beyond address and name. The int tag "version" stands in the root ahead of the
    // list, so the reader has to step over it.
    const std::string game = servers_file(
        {string_tag("name", "Survival") + string_tag("ip", "survival.example") + icon +
             byte_tag("acceptTextures", 1) + byte_tag("hidden", 0),
         string_tag("name", "Creative") + string_tag("ip", "creative.example") +
             byte_tag("hidden", 1) + header(10, "extra") + byte_tag("x", 5) + bytes({0}),
         string_tag("ip", "bare.example") + string_tag("name", "Bare")},
        header(3, "version") + bytes({0, 0, 0, 1}));
    // The same expectations hold for the plain and the compressed form.
    for (const std::string& stored : {game, gzip(game)}) {
        folder.write("servers.dat", stored);
        std::string error;
        const auto list = read(error);
        ASSERT_EQ(error, "");
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].服务器名, "Survival");
        EXPECT_EQ(list[0].服务器IP, "survival.example");
        EXPECT_EQ(list[0].资源包模式, 1);
        // Unknown tags are kept as raw bytes, headers included and in file order; acceptTextures
        // is left out because it became the mode.
        EXPECT_EQ(list[0].其他标签, icon + byte_tag("hidden", 0));
        EXPECT_EQ(list[1].资源包模式, 0);
        EXPECT_EQ(list[2], (服务器项{"Bare", "bare.example", 0, {}}));

        EXPECT_TRUE(servers.修改服务器("Bare", "bare.example:25570", 2, error));
        // In the gzip round, finding the raw icon bytes below also shows that the rewritten file
        // is stored uncompressed.
        const std::string rewritten = content();
        EXPECT_NE(rewritten.find(icon), std::string::npos) << "the icon survives a rewrite";
        EXPECT_NE(rewritten.find(header(10, "extra") + byte_tag("x", 5)), std::string::npos);
        auto again = read(error);
        ASSERT_EQ(again.size(), 3u);
        // Changing one entry must leave the others equal in every field, their kept tags included.
        EXPECT_EQ(again[0], list[0]);
        EXPECT_EQ(again[1], list[1]);
        EXPECT_EQ(again[2], (服务器项{"Bare", "bare.example:25570", 2, {}}));
    }
}

TEST_F(ServersDatTest, AnEmptyOrMissingListReadsAsNoEntries) {
    // Three forms of "no servers": a root without the list, a list of type 0 with count 0, and a
    // list holding one string instead of compounds. The last has a count of 1 but still reads as
    // empty and without an error.
    const std::string files[] = {
        header(10, "") + bytes({0}),
        header(10, "") + header(9, "servers") + bytes({0, 0, 0, 0, 0}) + bytes({0}),
        header(10, "") + header(9, "servers") + bytes({8, 0, 0, 0, 1}) + u16(1) + "x" + bytes({0}),
    };
    for (const std::string& f : files) {
        folder.write("servers.dat", f);
        std::string error;
        EXPECT_TRUE(read(error).empty());
        EXPECT_EQ(error, "");
    }
}

}  // namespace
}  // namespace orv::test
