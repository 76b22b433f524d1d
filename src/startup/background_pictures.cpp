/*
 * Lists the pictures in the background folder by name ending, not by content, and creates that
 * folder with its note.
 */
#include "startup/background_pictures.h"

#include "platform/files.h"
#include "support/ascii.h"

namespace orv {

std::string 背景目录(const std::string& 运行目录) {
    return platform::join_path(运行目录, "启动器背景");
}

std::vector<std::string> 背景图片_候选(const std::string& 运行目录) {
    std::vector<std::string> names;
    const std::string folder = 背景目录(运行目录);
    for (std::string& name : platform::list_folder(folder)) {
        if (!platform::plain_file_exists(platform::join_path(folder, name))) continue;
        for (std::string_view ext : {"jpg", "png", "gif", "bmp"}) {
            // The size test comes first: for a name shorter than the ending the subtraction would
            // wrap and substr would throw.
            if (name.size() >= ext.size() &&
                ascii_equal_ignoring_case(std::string_view(name).substr(name.size() - ext.size()),
                                          ext)) {
                names.push_back(std::move(name));
                // The name has been moved away, so no further ending may be tried on it.
                break;
            }
        }
    }
    return names;
}

bool 背景目录_创建(const std::string& 运行目录) {
    const std::string folder = 背景目录(运行目录);
    // The note is ASCII, so its GBK bytes are these.
    return platform::make_folders(folder) &&
           platform::write_file_atomic(platform::join_path(folder, "请把背景图放在此目录.txt"),
                                       "BY:VRN");
}

}  // namespace orv
