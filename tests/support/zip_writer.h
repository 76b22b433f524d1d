// Archives for tests, written with minizip: installers, native jars, background packs.
#pragma once
#include <string>
#include <vector>

namespace orv::test {

// One entry; `link` entries are symbolic links (Unix mode bits, made by a Unix host). The data
// is written `repeat` times, so a test can make an entry that inflates huge without holding it.
struct ZipEntry {
    std::string name, data;
    bool link = false;
    size_t repeat = 1;
};

void write_zip(const std::string& path, const std::vector<ZipEntry>& entries);
std::string zip_bytes(const std::vector<ZipEntry>& entries);

}  // namespace orv::test
