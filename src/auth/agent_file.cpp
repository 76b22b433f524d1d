#include "auth/unified_login.h"
#include "platform/files.h"
#include "platform/url_reader.h"

namespace orv::auth {
namespace {

// An agent jar is a zip archive; an error page or an empty answer is not.
bool looks_like_zip(std::string_view bytes) {
    return bytes.starts_with("PK\x03\x04");
}

// A version name from the version list is one folder name below "versions".
bool is_single_segment(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

void fetch_agent(std::string_view web, const std::string& path) {
    std::string bytes = platform::url_read(统一登录_代理文件地址(web));
    if (!looks_like_zip(bytes)) return;
    platform::make_folders(platform::parent_folder(path));
    platform::write_file_atomic(path, bytes);
}

}  // namespace

bool 统一登录_补全文件(const std::string& 游戏目录, std::string_view 统一登录网站,
                       std::string_view 版本名) {
    std::string path = 统一登录_代理文件路径(游戏目录);
    if (!platform::file_exists(path)) fetch_agent(统一登录网站, path);
    if (platform::file_exists(path)) return true;
    if (!is_single_segment(版本名)) return false;
    std::string version_copy = platform::join_path(
        platform::join_path(platform::join_path(游戏目录, "versions"), 版本名), "nide8auth.jar");
    return platform::file_exists(version_copy);
}

}  // namespace orv::auth
