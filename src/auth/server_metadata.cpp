/*
 * Reads the login server's name and game address from the JSON at the API root.
 */
#include "auth/unified_login.h"
#include "platform/url_reader.h"
#include "support/json_document.h"

namespace orv::auth {

std::optional<统一登录元数据> 统一登录_解析元数据(std::string_view 文本) {
    JSON文档类 doc;
    if (文本.empty() || !doc.解析(文本)) return std::nullopt;
    return 统一登录元数据{doc.取属性("meta.serverName"), doc.取属性("meta.serverIP")};
}

std::optional<统一登录元数据> 统一登录_读取元数据(std::string_view API根, const 设置& 配置) {
    auto meta = 统一登录_解析元数据(platform::url_read(std::string(API根)));
    // Stored only after a successful parse, so a failed read keeps the earlier setting.
    if (meta) 配置.置(文本键::ServerIP, meta->服务器地址);
    return meta;
}

}  // namespace orv::auth
