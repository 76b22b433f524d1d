// libFuzzer target: any bytes as a status reply, as a status JSON text, and as a JSON tree
// path (before the first line break) over the JSON after it.
#include <cstdint>
#include <string_view>

#include "server/json_tree.h"
#include "server/status_record.h"
#include "server/status_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orv::server;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    服务器状态信息 record;
    const auto reply = 检查状态回复(bytes);
    if (reply.状态 == 回复状态::完整) 填充状态信息(reply.JSON文本, record);
    填充状态信息(bytes, record);

    const size_t line = bytes.find('\n');
    if (line == std::string_view::npos) return 0;
    JSON树类 tree;
    if (!tree.解析(bytes.substr(line + 1))) return 0;
    const std::string_view path = bytes.substr(0, line);
    tree.是否存在(path);
    tree.取文本(path);
    tree.取整数(path);
    tree.取成员数(path);
    tree.取成员名(path);
    return 0;
}
