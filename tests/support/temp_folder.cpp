/*
 * Makes a uniquely named directory when constructed, hands out paths below it as plain strings and
 * deletes the tree when destroyed.
 */
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace orv::test {

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orvtest_XXXXXX").string();
    // mkdtemp overwrites the X's in place, so tmpl holds the real name afterwards.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With ec a failed removal is ignored instead of throwing from the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::operator/(std::string_view relative) const {
    return path_ + "/" + std::string(relative);
}

void TempFolder::write(std::string_view relative, std::string_view content) const {
    std::filesystem::path p = *this / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace orv::test
