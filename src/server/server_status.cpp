// The status operations of 服务器类: the ping and the SRV lookup.
#include "server/server_class.h"

namespace orv::server {

bool 服务器类::取服务器状态(std::string_view 地址, 服务器状态信息& 记录,
                            std::stop_token 停止) const {
    return 状态_取服务器状态(地址, 记录, 设置_.时限, std::move(停止));
}

std::string 服务器类::解析SRV(std::string_view 主机) const {
    const std::string host(主机);
    const auto record = platform::first_srv_record("_minecraft._tcp." + host, 设置_.名称服务器);
    if (!record || record->target.empty()) return host;
    return record->target + ":" + std::to_string(record->port);
}

}  // namespace orv::server
