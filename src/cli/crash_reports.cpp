/*
 * Finds the file a run added to a folder by comparing names: 文件快照 collects them before the run,
 * and 新文件 later picks the latest written one not among them. Both walk the folder through one
 * filter, and a missing folder counts as empty.
 */
#include "cli/crash_reports.h"

#include <filesystem>

namespace orv::cli {
namespace {

namespace fs = std::filesystem;

template <typename Visit>
void 每个文件(const std::string& 文件夹, std::string_view 前缀, std::string_view 后缀,
              Visit visit) {
    std::error_code ec;
    for (fs::directory_iterator it(文件夹, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename();
        // The name must be longer than both parts together, so a file called just ".txt" does not
        // count.
        if (name.size() > 前缀.size() + 后缀.size() && name.starts_with(前缀) &&
            name.ends_with(后缀) && it->is_regular_file(ec))
            visit(*it);
    }
}

}  // namespace

std::set<std::string> 文件快照(const std::string& 文件夹, std::string_view 前缀,
                               std::string_view 后缀) {
    std::set<std::string> names;
    每个文件(文件夹, 前缀, 后缀,
             [&](const fs::directory_entry& e) { names.insert(e.path().filename()); });
    return names;
}

std::string 新文件(const std::string& 文件夹, const std::set<std::string>& 之前,
                   std::string_view 前缀, std::string_view 后缀) {
    std::string newest;
    fs::file_time_type newest_time{};
    每个文件(文件夹, 前缀, 后缀, [&](const fs::directory_entry& e) {
        std::error_code ec;
        auto time = e.last_write_time(ec);
        // On equal times the file found first stays.
        if (ec || 之前.contains(e.path().filename()) || (!newest.empty() && time <= newest_time))
            return;
        newest = e.path();
        newest_time = time;
    });
    return newest;
}

}  // namespace orv::cli
