// Moving and removing what lies below a folder without ever following a symbolic link: a link
// met on the way is handled as itself (removed or skipped), never as the thing it points to,
// so a link planted inside the game folder cannot lead a deletion out of it.
#pragma once
#include <string>
#include <string_view>

namespace orv::platform {

// Renames a file or folder; fails, changing nothing, when something already stands at `to`
// (even an empty folder, which a plain rename would silently replace).
bool 改名_不覆盖(const std::string& from, const std::string& to);

// Removes the folder with everything in it (a link is removed itself). True when nothing is
// left at the path, also when nothing was there.
bool 删除目录树(const std::string& path);

// Deletes every file whose name ends in `suffix` anywhere below `folder`, entering real folders
// only; the number of files deleted.
int 删除后缀文件(const std::string& folder, std::string_view suffix);

}  // namespace orv::platform
