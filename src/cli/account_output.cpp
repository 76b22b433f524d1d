#include "cli/account_output.h"

#include <cstdio>

#include "support/visible_text.h"

namespace orv::cli {

nlohmann::ordered_json 账户文档(const accounts::账户& a, bool 当前) {
    nlohmann::ordered_json doc = {
        {"id", a.标识},   {"kind", accounts::类别名(a.类别)},           {"name", a.名称},
        {"uuid", a.UUID}, {"source", a.来自设置 ? "settings" : "list"}, {"current", 当前},
    };
    // What a script may want to know of each kind, never the secret itself.
    if (!a.来自设置) doc["has_token"] = !a.访问令牌.empty();
    if (a.令牌到期 != 0) doc["expires_at"] = a.令牌到期;
    for (const auto& [key, value] :
         {std::pair{"xuid", &a.xuid}, std::pair{"client_id", &a.客户端ID},
          std::pair{"api_root", &a.API根}, std::pair{"server_name", &a.服务器名称}})
        if (!value->empty()) doc[key] = *value;
    return doc;
}

std::string 账户行(const accounts::账户& a, bool 当前) {
    std::string line = std::string(当前 ? "* " : "  ") + 可见文本(a.标识) + "  " +
                       std::string(accounts::类别说明(a.类别)) + "  " + 可见文本(a.名称);
    if (!a.UUID.empty()) line += "  " + 可见文本(a.UUID);
    if (!a.服务器名称.empty()) line += "  @" + 可见文本(a.服务器名称);
    if (a.来自设置) line += "  （来自设置）";
    return line;
}

void 打印文档(const nlohmann::ordered_json& doc) {
    std::string text = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
}

}  // namespace orv::cli
