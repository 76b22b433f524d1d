#include "launch/natives_extract.h"

#include <unzip.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "launch/zip_entry.h"
#include "platform/files.h"
#include "platform/write_failure.h"
#include "startup/crash_stack.h"
#include "support/path_rule.h"

namespace orv::launch {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kUnixHost = 3;
constexpr unsigned long kTypeMask = 0170000, kSymlink = 0120000;

struct entry_info {
    std::string name;
    bool is_link = false;
};

entry_info current_entry(unzFile zip) {
    unz_file_info64 info{};
    char name[4096];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return {};
    }
    // A name that does not fit comes back cut off and unterminated: it is no name of the
    // archive, so the entry is refused (an empty name fails the path rule).
    if (info.size_filename >= sizeof name) return {};
    bool unix_host = (info.version >> 8) == kUnixHost;
    return {std::string(name, info.size_filename),
            unix_host && ((info.external_fa >> 16) & kTypeMask) == kSymlink};
}

// Creates each missing folder of `relative` below `base`; refuses to pass through anything
// that is not a real folder (a link planted in the natives folder would lead out of it).
bool make_real_folders(const fs::path& base, const fs::path& relative, std::string& failure) {
    fs::path cur = base;
    for (const fs::path& part : relative) {
        cur /= part;
        std::error_code ec;
        fs::file_status st = fs::symlink_status(cur, ec);
        if (st.type() == fs::file_type::not_found) {
            // Its parent is a real folder by now: only this one is made.
            failure = platform::make_folders_for_writing(cur.string());
            if (!failure.empty()) return false;
        } else if (st.type() != fs::file_type::directory) {
            return false;
        }
    }
    return true;
}

// Writes the open entry to a fresh temporary file and renames it over the target, so a link
// at either name is never followed: one at the target is replaced.
// Never more than the entry's header declares.
bool write_entry(unzFile zip, const fs::path& target, std::string& failure) {
    platform::FileReplacement out(target.string());
    条目错误 error =
        读取当前条目(zip, UINT64_MAX, [&out](std::string_view piece) { return out.write(piece); });
    // Natives are extracted again before every launch: no need to wait for the disk.
    if (error == 条目错误::无 && out.commit(false)) return true;
    failure = out.failure();  // empty when the archive, not the disk, failed
    return false;
}

bool extract_entry(unzFile zip, const entry_info& e, const fs::path& base, std::string& failure) {
    std::string name = e.name;
    bool is_folder = !name.empty() && name.back() == '/';
    while (!name.empty() && name.back() == '/') name.pop_back();
    if (e.is_link || !安全相对路径(name)) return false;
    fs::path rel(name);
    if (is_folder) return make_real_folders(base, rel, failure);
    if (!make_real_folders(base, rel.parent_path(), failure)) return false;
    fs::path target = base / rel;
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() == fs::file_type::directory) return false;
    return write_entry(zip, target, failure);
}

}  // namespace

解压结果 解压到目录(const std::string& archive, const std::string& folder) {
    解压结果 r;
    unzFile zip = unzOpen64(archive.c_str());
    if (zip == nullptr) return r;
    r.打开成功 = true;
    r.写入错误 = platform::make_folders_for_writing(folder);
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        entry_info e = current_entry(zip);
        bool is_folder = !e.name.empty() && e.name.back() == '/';
        std::string failure;
        if (extract_entry(zip, e, folder, failure)) {
            if (!is_folder) ++r.文件数;
        } else {
            ++r.跳过数;
            if (r.写入错误.empty()) r.写入错误 = std::move(failure);
        }
    }
    unzClose(zip);
    return r;
}

int 解压原生库(const 版本链& chain, const 库环境& env, const std::string& natives_folder,
               std::string* 写入错误) {
    ORV_例程("支持库", "解压原生库");
    int files = 0;
    文件检查器 unused;
    for (const 库条目* e : 原生库列表(chain)) {
        std::string path = 原生库文件(*e, true, env, unused);
        if (path.empty()) continue;
        解压结果 r = 解压到目录(path, natives_folder);
        files += r.文件数;
        if (写入错误 && 写入错误->empty()) *写入错误 = std::move(r.写入错误);
    }
    return files;
}

}  // namespace orv::launch
