#include "auth/unified_login.h"
#include "platform/url_reader.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/json_document.h"

namespace orv::auth {

std::optional<统一登录元数据> 统一登录_解析元数据(std::string_view 文本) {
    JSON文档类 doc;
    if (文本.empty() || !doc.解析(文本)) return std::nullopt;
    return 统一登录元数据{doc.取属性("meta.serverName"), doc.取属性("meta.serverIP")};
}

bool 统一登录_读取元数据(共享状态& 状态, const std::string& 配置文件) {
    auto meta = 统一登录_解析元数据(platform::url_read(状态.统一登录地址));
    if (!meta) return false;
    状态.服务器名称.置(meta->服务器名称);
    状态.服务器地址.置(meta->服务器地址);
    写配置(配置文件, 节_统一登录, "ServerIP", meta->服务器地址);
    return true;
}

}  // namespace orv::auth
