/*
 * Derives paths and endpoints from the run folder and owns the process's one state.
 */
#include "startup/shared_state.h"

#include "platform/files.h"

namespace orv {

void 共享状态::置运行目录(const std::string& run_folder) {
    运行目录 = run_folder;
    配置文件 = platform::join_path(run_folder, "vrnconfig.ini");
    游戏目录 = platform::join_path(run_folder, ".minecraft");
    端点 = support::load_endpoints(run_folder);
}

共享状态& 全局状态() {
    // Built on the first call, even when threads race.
    static 共享状态 state;
    return state;
}

}  // namespace orv
