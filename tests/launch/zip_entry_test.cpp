#include "launch/zip_entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "launch/natives_extract.h"
#include "launch_fixture.h"
#include "platform/files.h"
#include "support/zip_writer.h"

namespace orv::launch {
namespace {

// The archive with its first entry's uncompressed size (local and central header alike) set to
// `size`: an archive that understates what its entry inflates to.
std::string declaring_size(std::string zip, std::uint32_t size) {
    const auto patch = [&](std::string_view signature, size_t offset) {
        size_t at = zip.find(signature);
        ASSERT_NE(at, std::string::npos);
        std::memcpy(zip.data() + at + offset, &size, sizeof size);  // little-endian host
    };
    patch(std::string_view("PK\x03\x04", 4), 22);
    patch(std::string_view("PK\x01\x02", 4), 24);
    return zip;
}

TEST(ZipEntry, ReadsWholeOnlyUnderTheCapAndNeverBeyondTheHeader) {
    test::GameFolder g;
    const std::string big(3 << 20, 'x');
    test::write_zip(g.run / "a.jar", {{"small.json", "{}"}, {"big.bin", big}});
    const std::string lying = g.run / "lying.jar";
    ASSERT_TRUE(platform::write_file_atomic(
        lying, declaring_size(test::zip_bytes({{"entry", std::string(1 << 20, 'y')}}), 1000)));

    const struct {
        const char* what;
        std::string archive, entry;
        std::uint64_t cap;
        条目错误 error;
    } cases[] = {
        {"small entry", g.run / "a.jar", "small.json", 条目内存上限, 条目错误::无},
        {"entry above the cap", g.run / "a.jar", "big.bin", 1 << 20, 条目错误::过大},
        // Taken only as far as the header says, where its checksum fails.
        {"entry inflating beyond its header", lying, "entry", 条目内存上限, 条目错误::损坏},
        {"no such entry", g.run / "a.jar", "absent", 条目内存上限, 条目错误::没有条目},
        {"no archive", g.run / "missing.jar", "small.json", 条目内存上限, 条目错误::无法打开},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        条目内容 r = 读取压缩条目(c.archive, c.entry, c.cap);
        EXPECT_EQ(r.错误, c.error);
        EXPECT_EQ(r.数据, c.error == 条目错误::无 ? "{}" : "");
    }

    // Streamed, an entry larger than the cap arrives whole; one that lies about its size leaves
    // nothing at its target.
    EXPECT_EQ(解压条目到文件(g.run / "a.jar", "big.bin", g.run / "big.out"), 条目错误::无);
    EXPECT_EQ(platform::read_file(g.run / "big.out"), big);
    EXPECT_EQ(解压条目到文件(lying, "entry", g.run / "lying.out"), 条目错误::损坏);
    EXPECT_FALSE(platform::file_exists(g.run / "lying.out"));
    // The natives extraction holds to the header as well.
    EXPECT_EQ(解压到目录(lying, g.run / "natives").文件数, 0);
    EXPECT_FALSE(platform::file_exists(g.run / "natives/entry"));
}

}  // namespace
}  // namespace orv::launch
