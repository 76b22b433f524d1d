#include "auth/yggdrasil_exchange.h"

#include "support/reply_headers.h"
#include "support/text_encoding.h"

namespace orv::auth {
认证回复 认证_交换(const std::string& 网址, const nlohmann::ordered_json& 请求文档,
                   const HTTP限制& 限制) {
    HTTP请求 请求;
    请求.网址 = 网址;
    请求.方式 = 1;
    // In-memory text is UTF-8 already: the code-page round trips only make sure the wire
    // carries well-formed UTF-8.
    std::string json =
        请求文档.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    请求.提交文本 = 编码_从宽字符(编码_到宽字符(json, 代码页_本机), 代码页_UTF8);
    请求.附加协议头 = "Content-Type: application/json";
    // A password or token goes to the address named and nowhere else: a redirect (307 and 308
    // would repeat the body) could carry it to another server.
    请求.禁止重定向 = true;
    请求.限制 = 限制;
    std::string body = 网络_HTTP请求(请求);
    body.resize(body.find('\0') == std::string::npos ? body.size() : body.find('\0'));
    return {编码_从宽字符(编码_到宽字符(body, 代码页_UTF8), 代码页_本机),
            support::回复状态码(请求.返回协议头)};
}

}  // namespace orv::auth
