// A small disk of its own for tests of a full or read-only disk: a tmpfs of the given size
// mounted on a fresh folder for the object's life. Mounting needs root (the tests run as
// root here); where it is not permitted, mounted() is false and the test skips.
#pragma once
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace orv::test {

class SmallDisk {
  public:
    explicit SmallDisk(std::string_view size = "3m");
    ~SmallDisk();  // unmounted, then removed with the folder it was mounted on
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view relative) const;

    // Writes a filler file (".filler") until no byte more fits. False when it could not.
    bool fill() const;
    // Mounts it again read-only: what is there stays readable, nothing can be written.
    bool make_read_only() const;

  private:
    TempFolder base_;
    std::string path_;
    bool mounted_ = false;
};

}  // namespace orv::test
