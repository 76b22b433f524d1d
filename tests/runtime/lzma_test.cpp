// Unpacking the lzma variant of a runtime file: whole streams only, never more than the
// manifest's size, nothing left behind on failure.
#include "runtime/lzma_unpack.h"

#include <gtest/gtest.h>

#include "demo_runtime.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace orv::runtime {
namespace {

TEST(LzmaUnpack, OnlyAWholeStreamWithinItsSizeIsUnpacked) {
    test::TempFolder dir;
    std::string text;
    for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + " of the runtime\n";
    const std::string packed = demo::lzma_packed(text);
    ASSERT_FALSE(packed.empty());
    // The same stream whose header asks for a 2 GiB dictionary.
    std::string greedy = packed;
    greedy.replace(1, 4, std::string("\x00\x00\x00\x80", 4));
    struct Case {
        const char* name;
        std::string input;
        std::uint64_t limit;
        std::string error;
    } cases[] = {
        {"whole", packed, text.size(), ""},
        {"cut off", packed.substr(0, packed.size() / 2), text.size(), "lzma 数据不完整"},
        {"larger than the manifest says", packed, text.size() - 1, "解压后的大小超出清单所写"},
        {"not lzma", "#!/bin/sh\n", text.size(), "lzma 数据损坏"},
        {"a dictionary beyond the memory limit", greedy, text.size(), "lzma 数据损坏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("in.lzma", c.input);
        std::string out = dir / "out";
        std::string error = 解压lzma(dir / "in.lzma", out, c.limit);
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(platform::read_file(out).value_or(""), text);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_FALSE(platform::file_exists(out));
        }
        platform::remove_file(out);
    }
    EXPECT_NE(解压lzma(dir / "missing.lzma", dir / "out", 10).find("无法读取"), std::string::npos);
}

}  // namespace
}  // namespace orv::runtime
