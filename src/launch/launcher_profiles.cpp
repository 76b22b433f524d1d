/*
 * Supplies launcher_profiles.json from a text compiled into the program, so the returned view
 * stays valid for the whole run.
 */
#include "launch/launcher_profiles.h"

#include "platform/files.h"

namespace orv::launch {

std::string_view 启动器配置模板() {
    static constexpr std::string_view kTemplate =
        "{\r\n"
        "  \"profiles\": {\r\n"
        "    \"ORVlauncher\": {\r\n"
        "      \"name\": \"ORVlauncher\"\r\n"
        "    },\r\n"
        "    \"(Default)\": {\r\n"
        "      \"name\": \"(ORVlauncher)\"\r\n"
        "    }\r\n"
        "  },\r\n"
        "  \"selectedProfile\": \"(Default)\",\r\n"
        "  \"clientToken\": \"12345670-1234-1234-1234-123456701234\"\r\n"
        "}";
    return kTemplate;
}

bool 写启动器配置(const std::string& 游戏目录) {
    std::string path = platform::join_path(游戏目录, "launcher_profiles.json");
    if (platform::file_exists(path)) return true;
    // Its result needs no test here: if the folder is still missing, the write below fails and the
    // caller gets false.
    platform::make_folders(游戏目录);
    return platform::write_file_atomic(path, 启动器配置模板());
}

}  // namespace orv::launch
