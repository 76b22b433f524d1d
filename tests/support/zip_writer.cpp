/*
 * Writes entries one by one into a new archive, on disk or through a scratch folder into a string.
 */
#include "support/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace orv::test {

void write_zip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile z = zipOpen64(path.c_str(), 0);
    ASSERT_NE(z, nullptr);
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        // 0120777 is a symbolic link with mode 777; Unix modes sit in the upper 16 bits of the
        // attributes.
        if (e.link) info.external_fa = 0120777ul << 16;
        // Made by a Unix host (3), so the mode bits above count.
        ASSERT_EQ(zipOpenNewFileInZip4(z, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                       DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0),
                  ZIP_OK);
        // A repeat of 0 leaves an empty entry.
        for (size_t i = 0; i < e.repeat; ++i)
            zipWriteInFileInZip(z, e.data.data(), static_cast<unsigned>(e.data.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
}

std::string zip_bytes(const std::vector<ZipEntry>& entries) {
    TempFolder scratch;
    write_zip(scratch / "a.zip", entries);
    // The bytes are copied out before scratch removes the file; a failed read gives an empty
    // string.
    return platform::read_file(scratch / "a.zip").value_or("");
}

}  // namespace orv::test
