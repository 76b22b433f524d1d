// 服务器类: the game's server list file (servers.dat) and the status of a game server. An
// object serves one caller on one thread and keeps nothing between calls: every list
// operation reads the file anew and every change rewrites it whole, atomically.
//
// The list operations take an error text (cleared by every operation that reads the list)
// and an optional version name: empty for the shared game folder, else the folder of a
// version that plays in its own game folder.
#pragma once
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dns_srv.h"
#include "server/servers_dat.h"
#include "server/status_ping.h"
#include "server/status_record.h"

namespace orv::server {

struct 服务器设置 {
    连接时限 时限;
    std::optional<platform::name_server> 名称服务器;  // SRV lookups ask this one when set
};

class 服务器类 {
  public:
    explicit 服务器类(std::string 游戏目录, 服务器设置 设置 = {});

    int 读取列表(std::vector<服务器项>& 列表, std::string& 错误,
                 std::string_view 版本名 = {}) const;
    void 添加服务器(std::string_view 名称, std::string_view 地址, int 模式, std::string& 错误,
                    std::string_view 版本名 = {}) const;
    // Does nothing when the error text passed in is not empty.
    void 写入列表(const std::vector<服务器项>& 列表, std::string& 错误,
                  std::string_view 版本名 = {}) const;
    bool 是否存在(std::string_view 名称, std::string& 错误, std::string_view 版本名 = {}) const;
    // Rewrites the file even when no entry had the name.
    void 删除服务器(std::string_view 名称, std::string& 错误, std::string_view 版本名 = {}) const;
    bool 取服务器(std::string_view 名称, 服务器项& 项, std::string& 错误,
                  std::string_view 版本名 = {}) const;
    bool 修改服务器(std::string_view 名称, std::string_view 地址, int 模式, std::string& 错误,
                    std::string_view 版本名 = {}) const;

    // The status of the server at host or host:port (25565 when none); false on any failure,
    // the record then unchanged. Bounded by the time limits; a stop request ends it early.
    bool 取服务器状态(std::string_view 地址, 服务器状态信息& 记录, std::stop_token 停止 = {}) const;
    // target:port from the host's game SRV record ("_minecraft._tcp." + host), or the host
    // unchanged when there is none.
    std::string 解析SRV(std::string_view 主机) const;

  private:
    std::optional<std::string> 文件路径(std::string_view 版本名, std::string& 错误) const;

    std::string 游戏目录_;
    服务器设置 设置_;
};

}  // namespace orv::server
