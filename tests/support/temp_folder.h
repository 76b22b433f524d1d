// A fresh folder below the system's temporary folder, removed with everything in it when the
// object goes away.
#pragma once
#include <string>
#include <string_view>

namespace orv::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + relative
    std::string operator/(std::string_view relative) const;
    // Writes a file below the folder, creating its parent folders.
    void write(std::string_view relative, std::string_view content) const;

private:
    std::string path_;
};

}  // namespace orv::test
