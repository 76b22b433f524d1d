// libFuzzer target: any bytes as servers.dat. Reading never crashes, and whatever reads is
// written and read back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/servers_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orv::server;
    const auto list = 解析服务器列表(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!list) return 0;
    const auto written = 生成服务器列表(*list);
    if (!written) return 0;  // a name that grew past a tag's length when made valid
    const auto again = 解析服务器列表(*written);
    if (!again || *again != *list) std::abort();
    return 0;
}
