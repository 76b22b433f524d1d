/*
 * Finds the report a run added by comparing two scans of a folder: the caller keeps the set of
 * file names from before the run and passes it back afterwards. Both scans share one filter for
 * regular ".txt" files, and file system errors end or skip quietly without an exception.
 */
#include "cli/crash_reports.h"

#include <filesystem>

namespace orv::cli {
namespace {

namespace fs = std::filesystem;

template <typename Visit>
void 每个报告(const std::string& 文件夹, Visit visit) {
    std::error_code ec;
    for (fs::directory_iterator it(文件夹, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".txt" && it->is_regular_file(ec)) visit(*it);
    }
}

}  // namespace

std::set<std::string> 崩溃报告快照(const std::string& 文件夹) {
    std::set<std::string> names;
    每个报告(文件夹, [&](const fs::directory_entry& e) { names.insert(e.path().filename()); });
    return names;
}

std::string 新崩溃报告(const std::string& 文件夹, const std::set<std::string>& 之前) {
    std::string newest;
    fs::file_time_type newest_time{};
    每个报告(文件夹, [&](const fs::directory_entry& e) {
        std::error_code ec;
        auto time = e.last_write_time(ec);
        // The first new file is taken whatever its time; later ones must be strictly newer, so on
        // equal times the one found first stays.
        if (ec || 之前.contains(e.path().filename()) || (!newest.empty() && time <= newest_time))
            return;
        newest = e.path();
        newest_time = time;
    });
    return newest;
}

}  // namespace orv::cli
